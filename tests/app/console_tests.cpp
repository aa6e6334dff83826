// The console commands as app_main runs them, their report compared byte for byte.
#include <gtest/gtest.h>

#include <sstream>

#include "app/app_main.h"
#include "app/command_line.h"
#include "card/card_format.h"
#include "os/faults.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/import_cases.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// What one run leaves behind: the exit code run_program returned and the whole text it wrote, so
// that a test can compare both.
struct Report {
    int code;
    std::string out;
};

// Runs the console in this process. The arguments are taken by value because the program's name is
// put in front of them, as a real command line has it; the output goes to a string stream instead
// of the terminal.
Report run(std::vector<std::string> args) {
    args.insert(args.begin(), "cardferry");
    std::ostringstream out;
    const int code = run_program(args, out);
    return {code, out.str()};
}

// googletest makes a new fixture object for each test, so a test has a temporary folder of its own
// and sees no cards or profiles of another one. SetUp puts the game folder into it before the
// test's body runs.
class Console : public ::testing::Test {
  protected:
    void SetUp() override { test::make_game_folder(game()); }
    fs::path game() const { return tmp / "game"; }
    std::string game8() const { return utf8_from_path(game()); }
    // Only spells the path, as the UTF-8 text the commands take and the report prints; nothing is
    // created. That is why at("missing.ps2") can name a file that does not exist.
    std::string at(const std::string& name) const { return utf8_from_path(tmp / name); }
    test::TempFolder tmp;
};

using test::last_line;
using test::ready_damaged_ready;

TEST_F(Console, ListNumbersTheReadySavesAndExplainsTheRest) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    test::write_text(tmp / "notes.txt", "hello");
    const Report r = run({"--list", "--game", game8(), at("Mcd001.ps2"), at("notes.txt")});
    // A damaged save and a file of an unknown kind are reported, but they do not make the listing
    // fail. The damaged Europe save takes no number either, so the Korea save is 2.
    EXPECT_EQ(r.code, 0);
    const std::string card = at("Mcd001.ps2");
    EXPECT_EQ(r.out, test::lines({
                         "Game: " + game8(),
                         "",
                         "   1. USA save (BASLUS-29174NR2), saved time unknown",
                         "      from card " + card,
                         "   2. Korea save (BKSLPM-64410NR2), saved time unknown",
                         "      from card " + card,
                         "",
                         "  Found but cannot be imported:",
                         "    - Europe save (BESLES-58246NR2) from card " + card +
                             ": its save is 70000 bytes, not the game's 70880",
                         "",
                         "  Also looked at:",
                         "    - " + at("notes.txt") +
                             ": not a memory card or a save file this program knows",
                     }));
}

// The ready saves of all sources are numbered first, in the order found, then the others of
// every source, then the sources that held none, whatever order they came in.
TEST_F(Console, ListNumbersTheReadySavesOfEverySourceFirst) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    test::write_text(tmp / "notes.txt", "hello");
    test::write_file(tmp / "Mcd002.ps2", ready_damaged_ready(true));
    // The text file stands between the two cards, yet the second card's ready saves go on at 3 and
    // 4, and the text file comes last in the report.
    const Report r =
        run({"--list", "--game", game8(), at("Mcd001.ps2"), at("notes.txt"), at("Mcd002.ps2")});
    EXPECT_EQ(r.code, 0);
    const std::string one = at("Mcd001.ps2");
    const std::string two = at("Mcd002.ps2");
    const std::string damaged = "    - Europe save (BESLES-58246NR2) from card ";
    const std::string reason = ": its save is 70000 bytes, not the game's 70880";
    EXPECT_EQ(r.out, test::lines({
                         "Game: " + game8(),
                         "",
                         "   1. USA save (BASLUS-29174NR2), saved time unknown",
                         "      from card " + one,
                         "   2. Korea save (BKSLPM-64410NR2), saved time unknown",
                         "      from card " + one,
                         "   3. USA save (BASLUS-29174NR2), saved time unknown",
                         "      from card " + two,
                         "   4. Korea save (BKSLPM-64410NR2), saved time unknown",
                         "      from card " + two,
                         "",
                         "  Found but cannot be imported:",
                         damaged + one + reason,
                         damaged + two + reason,
                         "",
                         "  Also looked at:",
                         "    - " + at("notes.txt") +
                             ": not a memory card or a save file this program knows",
                     }));
}

TEST_F(Console, ListShowsTheSavesTimeAndTwoDigitNumbers) {
    test::CardBuilder card;
    for (int i = 0; i < 10; ++i) {
        // The names run from BASLUS-29170NR2 to BASLUS-29179NR2, so the save made with i = 8 is
        // number 9 and the one with i = 9 is number 10, the first with two digits.
        const std::string name = "BASLUS-2917" + std::to_string(i) + "NR2";
        card.add_folder(name, {{name, test::game_save(i)}}, 1041292800);
    }
    test::write_file(tmp / "Mcd001.ps2", card.image());
    const Report r = run({"--list", "--game", game8(), at("Mcd001.ps2")});
    // The number is set to the right: three blanks before 9, two before 10. The expected time
    // comes from format_saved_time itself, so this checks that the save's time is shown, not how
    // it is spelled.
    EXPECT_NE(r.out.find("   9. SLUS-29178 save (BASLUS-29178NR2), saved " +
                         format_saved_time(1041292800) + "\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("  10. SLUS-29179 save (BASLUS-29179NR2)"), std::string::npos);
    EXPECT_EQ(r.out.find("No save to import"), std::string::npos);
}

TEST_F(Console, ListWithNothingToImport) {
    const Report r = run({"--list", "--game", game8(), at("missing.ps2")});
    // A source that cannot be read is still a finished listing with code 0. An import from the
    // same source ends with 1, as ImportWithNothingFound shows.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Game: " + game8() + "\n\n" + "\n  Also looked at:\n" + "    - " +
                         at("missing.ps2") + ": cannot be read\n" + "\n  No save to import.\n");
}

TEST_F(Console, AFileNamedTwiceIsScannedTwice) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    const Report r = run({"--list", "--game", game8(), at("Mcd001.ps2"), at("Mcd001.ps2")});
    // The card has two ready saves, so its second scan numbers them 3 and 4. Number 4 would not
    // exist if the repeated path were dropped.
    EXPECT_NE(r.out.find("   4. Korea save"), std::string::npos);
}

TEST_F(Console, GameFolderMessages) {
    // The data folder alone does not make a game folder: the file the message names has to be in
    // it.
    fs::create_directories(tmp / "not-game" / "data");
    Report r = run({"--list", "--game", at("not-game")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, at("not-game") + " is not the game's folder (it has no data\\SLUS_291.74).\n");
    // No source is named here, and the report is still nothing but the message about the folder,
    // the same one the listing gives.
    r = run({"--import", "1", "--name", "Bob", "--game", at("nowhere")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, at("nowhere") + " is not the game's folder (it has no data\\SLUS_291.74).\n");
}

TEST_F(Console, DispatchOrder) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    const std::string card = at("Mcd001.ps2");
    // "--import" with "--list" lists only.
    Report r = run({card, "--import", "2", "--list", "--name", "Bob", "--game", game8()});
    EXPECT_EQ(r.code, 0);
    // Had the import run as well, it would have made this profile folder.
    EXPECT_FALSE(fs::exists(game() / "saves" / "Bob"));
    // An empty --export value counts as not given: the listing runs.
    r = run({"--export", "", "--list", "--game", game8(), card});
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 can match at the start only, so this asks whether the report begins
    // with "Game: ", as a listing does.
    EXPECT_EQ(r.out.rfind("Game: ", 0), 0u);
    // So does an empty --delete value.
    r = run({"--delete", "", "--list", "--game", game8(), card});
    EXPECT_EQ(r.out.rfind("Game: ", 0), 0u);
    // "--name --list" names the profile "--list": no console command, the usage is shown.
    r = run({"--name", "--list"});
    // Code 2 marks a command line that is no command; refused commands end with 1. Asking for help
    // prints the same text but ends with 0.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, usage_text());
    // Help wins wherever it stands.
    r = run({"--list", "--game", game8(), "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, usage_text());
}

TEST_F(Console, ExportMakesANewCardAndSaysSo) {
    test::make_profile_save(game(), "Bob", test::game_save(5), 1041292800);
    Report r = run({"--export", "Bob", "--to", at("new.mcd"), "--disc", "asia", "--game", game8()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Made the new card " + at("new.mcd") +
                         " with the profile Bob for Asia (SLPM-69023).\n");
    // 8192 clusters of 1024 bytes: the new card has no spare areas, which would make it 8650752
    // bytes.
    EXPECT_EQ(fs::file_size(tmp / "new.mcd"), 8388608u);
    // From then on it is a card like any other: the same save again writes nothing, another
    // save of the disc is refused without --overwrite.
    r = run({"--export", "Bob", "--to", at("new.mcd"), "--disc", "asia", "--game", game8()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "The card already holds this save for Asia; nothing was written.\n");
    // Gives the profile other save data than the card holds. With the data unchanged, the next
    // export would again find nothing to write and never reach the refusal.
    test::make_profile_save(game(), "Bob", test::game_save(6), 1041292800);
    r = run({"--export", "Bob", "--to", at("new.mcd"), "--disc", "asia", "--game", game8()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Not exported: the card has a save of the game in BISLPM-69023NR2 already.\n");
    // Neither the repeated export nor the refused one leaves a backup beside the card.
    EXPECT_FALSE(fs::exists(tmp / "new.mcd.bak"));
}

TEST_F(Console, AFolderThatBreaksOffWhileListedStopsTheCommand) {
    // Two folders, so that the listing has to step on from the first entry; that step is the one
    // that fails, as the message checked below shows.
    fs::create_directories(tmp / "cards" / "BASLUS-29174NR2");
    fs::create_directories(tmp / "cards" / "BESLES-58246NR2");
    os::fail_step(os::Step::list);
    const Report r = run({"--list", "--game", game8(), at("cards")});
    // Cleared before the first expectation, so that the fault cannot reach into a later run or
    // test.
    os::clear_faults();
    EXPECT_EQ(r.code, 1);
    const std::string start = "Game: " + game8() + "\n\n\nStopped: ";
    EXPECT_EQ(r.out.substr(0, start.size()), start);
    // Only the name of the failed step is looked for, since the full wording of the message is not
    // fixed by this test.
    EXPECT_NE(r.out.find("directory_iterator::operator++"), std::string::npos);
    EXPECT_EQ(r.out.back(), '\n');
}

// Saves already found are not listed when a later source stops the command.
TEST_F(Console, AStopAfterReadySavesListsNoneOfThem) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    fs::create_directories(tmp / "cards" / "BASLUS-29174NR2");
    fs::create_directories(tmp / "cards" / "BESLES-58246NR2");
    // The import asks for number 1, a save on the card that is scanned before the failing folder.
    // It must not be carried out although it was already found.
    const std::vector<std::string> commands[] = {{"--list"}, {"--import", "1", "--name", "Bob"}};
    for (std::vector<std::string> args : commands) {
        // The card stands before the folder on purpose: its saves are found first, and only then
        // does the listing of the folder break off. The loop copies args, so the table stays as it
        // is.
        args.insert(args.end(), {"--game", game8(), at("Mcd001.ps2"), at("cards")});
        // Set anew for each command, because the faults are cleared after each run.
        os::fail_step(os::Step::list);
        const Report r = run(args);
        os::clear_faults();
        EXPECT_EQ(r.code, 1) << args[0];
        const std::string start = "Game: " + game8() + "\n\n\nStopped: ";
        EXPECT_EQ(r.out.substr(0, start.size()), start) << args[0];
        EXPECT_EQ(r.out.find("USA save"), std::string::npos) << r.out;
    }
    EXPECT_FALSE(fs::exists(game() / "saves" / "Bob"));
}

// An import takes the save the listing numbered, from whichever source it came.
TEST_F(Console, ImportNumbersCountAcrossSources) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    test::write_file(tmp / "Mcd002.ps2", ready_damaged_ready(true));
    // Both cards hold game_save(1) and game_save(3) as their ready saves. The first card takes
    // numbers 1 and 2, the second 3 and 4, so 3 must bring game_save(1) from the second card.
    const std::pair<const char*, Bytes> cases[] = {
        {"2", test::game_save(3)}, {"3", test::game_save(1)}, {"4", test::game_save(3)}};
    int n = 0;
    for (const auto& [number, save] : cases) {
        // A new name for each import, Bob1 to Bob3, because a name already in use is refused.
        const std::string name = "Bob" + std::to_string(++n);
        const Report r = run({"--import", number, "--name", name, "--game", game8(),
                              at("Mcd001.ps2"), at("Mcd002.ps2")});
        EXPECT_EQ(r.code, 0) << number;
        EXPECT_EQ(last_line(r.out), "Made the profile " + name + ".\n");
        EXPECT_EQ(test::read_file(game() / "saves" / name / "save.dat"), save) << number;
    }
}

TEST_F(Console, ImportNumbersCountReadySavesOnly) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    const Report r = run({"--import", "2", "--name", "Bob", "--game", game8(), at("Mcd001.ps2")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(last_line(r.out), "Made the profile Bob.\n");
    // Number 2 is the Korea save with game_save(3). If the damaged Europe save were counted, 2
    // would point at that one and the import could not succeed.
    EXPECT_EQ(test::read_file(game() / "saves" / "Bob" / "save.dat"), test::game_save(3));
}

TEST_F(Console, ImportRefusals) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    const std::string card = at("Mcd001.ps2");
    for (const test::ImportRefusal& c : test::import_refusals()) {
        std::vector<std::string> args = c.args;
        // A case of the table holds only the arguments that bring about its refusal; the game
        // folder and a good card are added here, so that neither of them is the cause.
        args.insert(args.end(), {"--game", game8(), card});
        const Report r = run(args);
        EXPECT_EQ(r.code, 1) << c.last_line;
        EXPECT_EQ(last_line(r.out), c.last_line);
    }
    // Checked once after the loop: a profile made by any of the refused imports would still be
    // there.
    EXPECT_FALSE(fs::exists(game() / "saves" / "Bob"));
}

TEST_F(Console, ImportWithNothingFound) {
    const Report r = run({"--import", "1", "--name", "Bob", "--game", game8(), at("missing.ps2")});
    EXPECT_EQ(r.code, 1);
    // With no save found even number 1 is out of range, and that is what the last line says, not
    // that the file is missing.
    EXPECT_EQ(last_line(r.out), "There is no save number 1.\n");
}

TEST_F(Console, ImportCleansTheName) {
    test::write_file(tmp / "Mcd001.ps2", ready_damaged_ready());
    // The blanks in front and the dot at the end are taken off, so the profile is "Bob".
    Report r = run({"--import", "1", "--name", "  Bob.", "--game", game8(), at("Mcd001.ps2")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(last_line(r.out), "Made the profile Bob.\n");
    // Needs the profile made by the run above. "BOB" differs from it in case alone and still
    // counts as the same name.
    r = run({"--import", "1", "--name", "BOB", "--game", game8(), at("Mcd001.ps2")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(last_line(r.out),
              "There is a profile of that name. Its save stays as it is: choose another name.\n");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
