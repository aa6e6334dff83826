// --list as its user meets it: the program run as a process, its report compared exactly.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "e2e/program_runner.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Runs --list as a process on sources laid out in a temporary folder and compares the report with
// the one expected, line by line in most tests. The first tests name their sources and the game
// folder on the command line and fix the wording and order of the report. Later ones leave one of
// them out, to show where the program then looks: beside itself, in PCSX2's folders, in the
// registry. Places outside the temporary folder are used under wine, so those tests clean up
// before they check. Where wine words or shows something differently, under_wine() picks the
// expected text.
constexpr std::int64_t save_time = 1041759000;

class ListE2e : public ::testing::Test {
  protected:
    void SetUp() override { test::make_game_folder(game()); }
    // The folder's name matters: it is one of the two that the program looks for beside itself
    // when no --game is given.
    fs::path game() const { return tmp / "Roadvex Nightrun 2"; }
    // How a report begins once the game folder is found; tests that do not compare the whole
    // report check this start.
    std::string header() const { return "Game: " + arg(game()) + "\n\n"; }

    // A folder card holding a USA save and another game's save.
    fs::path folder_card(const fs::path& card) const {
        // The save file bears the name of its folder, which is how the program finds it there; a
        // folder without such a file is reported as not importable.
        fs::create_directories(card / "BASLUS-29174NR2");
        test::write_file(card / "BASLUS-29174NR2" / "BASLUS-29174NR2", test::game_save());
        // Set after the write, which would otherwise leave the present time on the file; the
        // listing is expected to show this one.
        test::set_mtime(card / "BASLUS-29174NR2" / "BASLUS-29174NR2", save_time);
        // Reports compared whole have no line for this folder, so they also show that another
        // game's save is passed over in silence.
        fs::create_directories(card / "BESCES-50501REZ");
        test::write_file(card / "BESCES-50501REZ" / "BESCES-50501REZ", Bytes(3072, 1));
        return card;
    }

    test::TempFolder tmp;
};

TEST_F(ListE2e, AFolderCardAndASavesOwnFolder) {
    const fs::path card = folder_card(tmp / "Mcd001");
    const fs::path own = card / "BASLUS-29174NR2";
    // The second source lies inside the first, so one save is reached twice. Both ways are listed
    // under their own numbers, and "folder card" or "folder" tells them apart.
    const Outcome o = run({"--list", "--game", arg(game()), arg(card), arg(own)});
    EXPECT_EQ(o.exit_code, 0);
    // The expected time is formatted by the project's own function, so these tests check which
    // time is shown, not how a time is written.
    const std::string time = format_saved_time(save_time);
    EXPECT_EQ(o.out, test::lines({
                         "Game: " + arg(game()),
                         "",
                         "   1. USA save (BASLUS-29174NR2), saved " + time,
                         "      from folder card " + arg(card),
                         "   2. USA save (BASLUS-29174NR2), saved " + time,
                         "      from folder " + arg(own),
                     }));
}

TEST_F(ListE2e, ASaveAProfileHasAlreadyIsMarkedAndStillNumbered) {
    const fs::path card = folder_card(tmp / "Mcd001");
    // Bob's save is the same as the card's and Kim's is made from another seed, so only Bob may be
    // named.
    test::make_profile_save(game(), "Bob", test::game_save());
    test::make_profile_save(game(), "Kim", test::game_save(7));
    const Outcome o = run({"--list", "--game", arg(game()), arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({
                         "Game: " + arg(game()),
                         "",
                         "   1. USA save (BASLUS-29174NR2), saved " + format_saved_time(save_time),
                         "      from folder card " + arg(card),
                         "      the profile Bob has this save",
                     }));
}

// A copy of a loader's VMC folder named on the command line: its cards, in the order of their
// names, each save from its card; a card without a save has its line; a save folder's name
// mangled on the way (BAS-US-29174NR2) is no save of the game.
TEST_F(ListE2e, AFolderOfCardImagesIsReadAsItsCards) {
    const fs::path vmc = tmp / "VMC copy";
    fs::create_directories(vmc);
    // Builds a card with one save folder whose file has the folder's name, as a ready save needs;
    // the seed makes the saves differ.
    auto card_with = [](const std::string& folder, std::uint32_t seed) {
        test::CardBuilder card;
        card.add_folder(folder, {{folder, test::game_save(seed)}}, save_time);
        return card.image();
    };
    // OPL-9 is expected before OPL-10: digits in names are compared as numbers. Character by
    // character, "1" would put OPL-10 first.
    test::write_file(vmc / "OPL-10.bin", card_with("BESLES-58246NR2", 2));
    test::write_file(vmc / "OPL-9.bin", card_with("BASLUS-29174NR2", 1));
    test::write_file(vmc / "Mangled.bin", card_with("BAS-US-29174NR2", 3));
    const Outcome o = run({"--list", "--game", arg(game()), arg(vmc)});
    EXPECT_EQ(o.exit_code, 0);
    const std::string time = format_saved_time(save_time);
    EXPECT_EQ(o.out, test::lines({
                         "Game: " + arg(game()),
                         "",
                         "   1. USA save (BASLUS-29174NR2), saved " + time,
                         "      from card " + arg(vmc / "OPL-9.bin"),
                         "   2. Europe save (BESLES-58246NR2), saved " + time,
                         "      from card " + arg(vmc / "OPL-10.bin"),
                         "",
                         "  Also looked at:",
                         "    - card " + arg(vmc / "Mangled.bin") + ": no Nightrun 2 save in it",
                     }));
}

TEST_F(ListE2e, ACardImageWithReadyAndDamagedSaves) {
    // Two ready saves and four that each fail for a different reason. The ready ones are numbered
    // without gaps, though an unusable one lies between them, and the others follow in the order
    // they were added.
    test::CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, save_time);
    card.add_folder("BESLES-58246RVX6", {{"BESLES-58246RVX6", test::game_save(2)}}, save_time);
    // A time of 0 stands for no time and is listed as "saved time unknown".
    card.add_folder("BISLPM-69023NR2", {{"BISLPM-69023NR2", test::game_save(3)}}, 0);
    // The folder's name is right but the save file is absent, so the name alone does not make a
    // save ready.
    card.add_folder("BKSLPM-64410NR2", {{"icon.sys", Bytes(964, 0)}}, 0);
    // 70000 bytes against the 70880 of a real save. SLUS-29175 has no region name in the report,
    // so the title falls back to the disc's code.
    card.add_folder("BASLUS-29175NR2", {{"BASLUS-29175NR2", Bytes(70000, 1)}}, 0);
    // Keeps the right size and clears only the first four bytes, so it passes the check on size
    // and fails the one on how a save begins.
    Bytes first_word_zero = test::game_save(4);
    put_u32(first_word_zero, 0, 0);
    card.add_folder("BASLUS-29176NR2", {{"BASLUS-29176NR2", first_word_zero}}, 0);
    test::write_file(tmp / "Mcd001.ps2", card.image(true));
    const std::string c = arg(tmp / "Mcd001.ps2");
    const Outcome o = run({"--list", "--game", arg(game()), c});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({
                         "Game: " + arg(game()),
                         "",
                         "   1. USA save (BASLUS-29174NR2), saved " + format_saved_time(save_time),
                         "      from card " + c,
                         "   2. Asia save (BISLPM-69023NR2), saved time unknown",
                         "      from card " + c,
                         "",
                         "  Found but cannot be imported:",
                         "    - Europe save (BESLES-58246RVX6) from card " + c +
                             ": a save of a pre-release version of the game, not of the released "
                             "one the port plays",
                         "    - Korea save (BKSLPM-64410NR2) from card " + c +
                             ": the folder has no save file BKSLPM-64410NR2 in it",
                         "    - SLUS-29175 save (BASLUS-29175NR2) from card " + c +
                             ": its save is 70000 bytes, not the game's 70880",
                         "    - SLUS-29176 save (BASLUS-29176NR2) from card " + c +
                             ": its save does not begin as the game's saves do",
                     }));
}

TEST_F(ListE2e, SourcesThatHoldNothing) {
    // 0x800000 is 8388608 bytes, the size of an 8 MB card without ecc, all 0xFF as erased flash
    // memory reads.
    test::write_file(tmp / "erased.ps2", Bytes(0x800000, 0xFF));
    test::write_text(tmp / "notes.txt", "text\n");
    const Outcome o = run({"--list", "--game", arg(game()), arg(tmp / "erased.ps2"),
                           arg(tmp / "notes.txt"), arg(tmp / "missing.mcd")});
    // Sources without a save are not an error: the listing was made, so the exit code is 0.
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({
                         "Game: " + arg(game()),
                         "",
                         "",
                         "  Also looked at:",
                         "    - " + arg(tmp / "erased.ps2") +
                             ": an empty card, never formatted: an export onto it formats it first",
                         "    - " + arg(tmp / "notes.txt") +
                             ": not a memory card or a save file this program knows",
                         "    - " + arg(tmp / "missing.mcd") + ": cannot be read",
                         "",
                         "  No save to import.",
                     }));
}

// Names of what is no card nor a file to read: a link that leads back to itself, one that leads
// to nothing, a pipe. Each says why, in the system's words where it has them; the pipe is never
// waited on (nothing writes into it, so a program that opened it would wait for ever).
TEST_F(ListE2e, LinksThatLeadNowhereAndPipesSayWhy) {
    // A relative target is resolved from the link's own folder, so this link names itself.
    fs::create_symlink("loopdir", tmp / "loopdir");
    fs::create_symlink("nowhere", tmp / "dangling");
    // An assertion that ends the test, since the run below means nothing without the pipe.
    ASSERT_EQ(mkfifo((tmp / "pipe.ps2").c_str(), 0600), 0);
    // wine's reason for a link that cannot be followed, as its system messages word it.
    const std::string loop =
        under_wine() ? "The filename cannot be resolved" : std::generic_category().message(ELOOP);
    // wine tells a pipe from nothing at all no better than "cannot be read".
    const std::string pipe =
        under_wine() ? "cannot be read" : "cannot be read (it is a pipe or a device, not a file)";
    // If the program did wait on the pipe, timeout would end it after 60 seconds and exit with
    // 124, so the check on the exit code fails instead of the test hanging.
    const Outcome o =
        run_after({"timeout", "60"}, {"--list", "--game", arg(game()), arg(tmp / "loopdir"),
                                      arg(tmp / "dangling"), arg(tmp / "pipe.ps2")});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({
                         "Game: " + arg(game()),
                         "",
                         "",
                         "  Also looked at:",
                         "    - " + arg(tmp / "loopdir") + ": cannot be read (" + loop + ")",
                         "    - " + arg(tmp / "dangling") +
                             ": cannot be read (it is a link to something that is not there)",
                         "    - " + arg(tmp / "pipe.ps2") + ": " + pipe,
                         "",
                         "  No save to import.",
                     }));
}

TEST_F(ListE2e, NamesInOtherScriptsAreShownAsTheyAre) {
    const fs::path card = folder_card(tmp / "Sauvegardes été 存档");
    const Outcome o = run({"--list", "--game", arg(game()), arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_NE(o.out.find("      from folder card " + arg(card) + "\n"), std::string::npos) << o.out;
    // The same name spelled out as UTF-8 bytes, so the test does not rest on arg() alone: a change
    // made alike by arg() and the program would pass the check above.
    EXPECT_NE(o.out.find("Sauvegardes \xc3\xa9t\xc3\xa9 \xe5\xad\x98\xe6\xa1\xa3"),
              std::string::npos);
}

TEST_F(ListE2e, TheReportGoesToAFileWhenRedirected) {
    const fs::path card = folder_card(tmp / "Mcd001");
    const fs::path report = tmp / "report.txt";
    const Outcome o = run({"--list", "--game", arg(game()), arg(card)}, {}, report);
    EXPECT_EQ(o.exit_code, 0);
    // rfind from position 0 can match only at the start, so a result of 0 means that the report
    // begins with the header.
    EXPECT_EQ(o.out.rfind(header(), 0), 0u) << o.out;
    EXPECT_NE(o.out.find("   1. USA save (BASLUS-29174NR2)"), std::string::npos);
}

TEST_F(ListE2e, WrongGameFolder) {
    // The folder is never made. A wrong --game ends the run with exit code 1, unlike a source that
    // cannot be read, which gets a line in the report and exit code 0.
    const Outcome o = run({"--list", "--game", arg(tmp / "elsewhere")});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out, arg(tmp / "elsewhere") +
                         " is not the game's folder (it has no data\\SLUS_291.74).\n");
}

TEST_F(ListE2e, TheGameFolderIsFoundBesideTheProgram) {
    // The program placed inside the game folder finds it there; placed beside the two
    // subfolders, it takes "Roadvex Nightrun 2" before "rvxnr2port".
    const fs::path card = folder_card(tmp / "Mcd001");
    const fs::path inside = copy_program(game());
    // Started through run_copy because the place of the program file is what counts here; no
    // --game is given.
    Outcome o = run_copy(inside, {"--list", arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out.rfind(header(), 0), 0u) << o.out;

    // Made only now, so that both folders stand beside the second copy and the order of preference
    // shows.
    test::make_game_folder(tmp / "rvxnr2port");
    const fs::path beside = copy_program(tmp.path());
    o = run_copy(beside, {"--list", arg(card)});
    EXPECT_EQ(o.out.rfind(header(), 0), 0u) << o.out;
    // Takes the preferred folder away, and the first copy with it, so the same program must now
    // fall back to rvxnr2port.
    fs::remove_all(game());
    o = run_copy(beside, {"--list", arg(card)});
    EXPECT_EQ(o.out.rfind("Game: " + arg(tmp / "rvxnr2port") + "\n\n", 0), 0u) << o.out;
}

// Where the program under test looks for PCSX2: the XDG configuration home natively, the
// wine user's Documents folder for the Windows program (which shows it on drive C:).
struct Pcsx2Folder {
    // Where the test itself reaches the folder, while shown is the same folder as the program
    // prints it. Under wine the two differ: one is a path inside the prefix, the other starts with
    // C:.
    fs::path path;
    std::string shown;
    // Takes below with forward slashes on either system; under wine each one in the result becomes
    // a backslash, so memcards/Mcd001 ends as memcards\Mcd001.
    std::string show(const std::string& below) const {
        std::string text = shown + "/" + below;
        if (under_wine()) std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }
};

// The argument counts only natively, and only if the program is run with XDG_CONFIG_HOME set to
// the same folder. Under wine the path comes from WINEPREFIX and the name of the current user,
// with an empty string for either one that cannot be had.
Pcsx2Folder pcsx2_folder_of_the_program(const fs::path& config_home) {
    if (!under_wine()) return {config_home / "PCSX2", arg(config_home / "PCSX2")};
    const char* prefix = std::getenv("WINEPREFIX");
    const passwd* user = getpwuid(getuid());
    const std::string name = user != nullptr ? user->pw_name : "";
    return {fs::path(prefix != nullptr ? prefix : "") / "drive_c" / "users" / name / "Documents" /
                "PCSX2",
            "C:\\users\\" + name + "\\Documents\\PCSX2"};
}

TEST_F(ListE2e, WithoutSourcesTheDefaultPlacesAreLookedIn) {
    const Pcsx2Folder documents = pcsx2_folder_of_the_program(tmp / "config");
    const fs::path& pcsx2 = documents.path;
    // Must come before anything is created: under wine this folder lies outside the temporary one,
    // and the test later removes it whole.
    if (fs::exists(pcsx2)) GTEST_SKIP() << "this user has a PCSX2 folder of their own";
    fs::create_directories(pcsx2 / "memcards");
    folder_card(pcsx2 / "memcards" / "Mcd001");
    test::write_text(pcsx2 / "memcards" / "readme.txt", "notes");
    // Beside the program: a card image under an upper-case extension, and two that are not
    // taken (a backup, a folder named like a card).
    const fs::path program = copy_program(tmp / "program");
    test::write_file(tmp / "program" / "Mcd009.PS2", test::CardBuilder().image());
    test::write_file(tmp / "program" / "Mcd009.ps2.bak", test::CardBuilder().image());
    fs::create_directories(tmp / "program" / "x.ps2");

    // XDG_CONFIG_HOME is the folder given to pcsx2_folder_of_the_program above; the two must agree
    // for the program to find the cards natively.
    const Outcome o = run_copy(program, {"--list", "--game", arg(game())},
                               {{"XDG_CONFIG_HOME", (tmp / "config").string()}});
    // Removed straight after the run, before the checks, so that a failed one leaves nothing
    // behind for the next run to skip on.
    fs::remove_all(pcsx2);
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_NE(o.out.find("   1. USA save (BASLUS-29174NR2), saved "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("      from folder card " + documents.show("memcards/Mcd001") + "\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("    - card " + arg(tmp / "program" / "Mcd009.PS2") +
                         ": no Nightrun 2 save in it\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("    - " + documents.show("memcards/readme.txt") +
                         ": not a memory card or a save file this program knows\n"),
              std::string::npos)
        << o.out;
    // What is not taken beside the program gets no line at all, whereas readme.txt in the memcards
    // folder is reported.
    EXPECT_EQ(o.out.find(".bak"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("x.ps2"), std::string::npos) << o.out;
}

// PCSX2 from Flathub keeps its cards in its sandbox under the home folder; the program looks
// there after the configuration home's PCSX2, and once when both are one folder.
TEST_F(ListE2e, WithoutSourcesFlathubsPcsx2IsLookedInToo) {
    if (under_wine()) GTEST_SKIP() << "Flathub is a Linux store";
    const fs::path home = tmp / "home";
    const fs::path flathub = home / ".var" / "app" / "net.pcsx2.PCSX2" / "config" / "PCSX2";
    const fs::path config = tmp / "config";
    folder_card(config / "PCSX2" / "memcards" / "Mcd001");
    // The same card name as in the other PCSX2 folder, so only the full path tells which one a
    // line means.
    folder_card(flathub / "memcards" / "Mcd001");
    // Its settings name one more folder, relative to its own folder.
    fs::create_directories(flathub / "inis");
    test::write_text(flathub / "inis" / "PCSX2_ui.ini", "[Folders]\nMemoryCards = more cards\n");
    folder_card(flathub / "more cards" / "Mcd002");
    const fs::path program = copy_program(tmp / "program");
    const std::string time = format_saved_time(save_time);
    // The two lines of one save, with % at index 3 where its number goes.
    const auto from = [&](const fs::path& card) {
        return std::vector<std::string>{"   %. USA save (BASLUS-29174NR2), saved " + time,
                                        "      from folder card " + arg(card)};
    };
    // Builds the whole expected report, numbering the cards in the order given, so the order of
    // the list is part of what is tested.
    const auto report = [&](const std::vector<fs::path>& cards) {
        std::vector<std::string> each{"Game: " + arg(game()), ""};
        int n = 0;
        for (const fs::path& card : cards) {
            std::vector<std::string> two = from(card);
            // Puts the number in place of the % after three spaces. This matches the program's
            // layout up to 9; from 10 on the program pads with one space less.
            two[0].replace(3, 1, std::to_string(++n));
            each.insert(each.end(), two.begin(), two.end());
        }
        return test::lines(each);
    };

    Outcome o = run_copy(program, {"--list", "--game", arg(game())},
                         {{"HOME", home.string()}, {"XDG_CONFIG_HOME", config.string()}});
    EXPECT_EQ(o.exit_code, 0);
    // The order looked in: the configuration home first, then the sandbox's memcards, then the
    // folder its settings name.
    EXPECT_EQ(o.out, report({config / "PCSX2" / "memcards" / "Mcd001",
                             flathub / "memcards" / "Mcd001", flathub / "more cards" / "Mcd002"}));

    // The configuration home is the sandbox's own: each folder is looked in once.
    o = run_copy(program, {"--list", "--game", arg(game())},
                 {{"HOME", home.string()}, {"XDG_CONFIG_HOME", flathub.parent_path().string()}});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, report({flathub / "memcards" / "Mcd001", flathub / "more cards" / "Mcd002"}));
}

TEST_F(ListE2e, TheGameFolderFromTheRegistry) {
    if (!under_wine()) GTEST_SKIP() << "the port's registry record exists on Windows only";
    const std::string key = "HKCU\\Software\\RVXNR2Port";
    const fs::path card = folder_card(tmp / "Mcd001");
    // /f overwrites without asking, so the command cannot stop at a prompt.
    ASSERT_EQ(run_tool({"wine", "reg", "add", key, "/v", "InstallDir", "/t", "REG_SZ", "/d",
                        arg(game()), "/f"}),
              0);
    const Outcome found = run({"--list", arg(card)});
    // Replaces the value with the same path under another type. The type is then the only
    // difference between the two runs, and only REG_SZ is accepted.
    ASSERT_EQ(run_tool({"wine", "reg", "add", key, "/v", "InstallDir", "/t", "REG_EXPAND_SZ", "/d",
                        arg(game()), "/f"}),
              0);
    const Outcome ignored = run({"--list", arg(card)});
    // The key goes before the results are checked; it lives in the wine prefix, where later tests
    // would find it.
    run_tool({"wine", "reg", "delete", key, "/f"});
    EXPECT_EQ(found.exit_code, 0);
    EXPECT_EQ(found.out.rfind(header(), 0), 0u) << found.out;
    EXPECT_EQ(ignored.exit_code, 1);
    EXPECT_EQ(ignored.out, "The game's folder is not found: name it with --game.\n");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
