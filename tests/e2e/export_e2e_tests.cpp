// --export as its user meets it, and the round trip: a save exported to every kind of target
// comes back, through --list and --import, byte for byte.
#include <gtest/gtest.h>

#include "card/card_reader.h"
#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Runs --export for one profile onto a card image, into a folder card and into save files, and
// compares the message, the exit code and what was written. ferry puts the game folder before the
// arguments of each run, so a test gives just the command. The last test goes the whole way round:
// it exports the save, lists it from the target and imports it under another name, then compares
// the bytes with the first save. Bob's save and an empty card are made anew for each test.
class ExportE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(6), 1041292800}});
        test::write_file(card, test::CardBuilder().image(true));
    }
    Outcome ferry(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        // XDG_DATA_HOME is where programs keep a user's own data on Linux; pointing it at a
        // temporary folder keeps these runs out of the real one.
        return run(args, {{"XDG_DATA_HOME", trash.path().string()}});
    }

    test::TempFolder tmp;
    test::TempFolder trash;
    fs::path game = tmp / "game";
    fs::path card = tmp / "Mcd001.ps2";
};

TEST_F(ExportE2e, OntoACardWithItsNote) {
    const Outcome o = ferry({"--export", "Bob", "--to", arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Exported the profile Bob for USA (SLUS-29174) to " + arg(card) +
                         "; the card's copy as it was is Mcd001.ps2.bak.\n");
    const std::vector<SaveFolder> saves = read_card(test::read_file(card));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].name, "BASLUS-29174NR2");
    EXPECT_EQ(saves[0].files.at(0).data, test::game_save(6));

    // Another save of the profile again: refused, and with --overwrite replaced, keeping a
    // second backup.
    test::make_profile_save(game, "Bob", test::game_save(7), 1041292800);
    // The card holds game_save 6 and the profile now game_save 7, under the same folder name, so
    // this is a conflict and not a repeat.
    Outcome again = ferry({"--export", "Bob", "--to", arg(card)});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_EQ(again.out,
              "Not exported: the card has a save of the game in BASLUS-29174NR2 already.\n");
    again = ferry({"--export", "Bob", "--to", arg(card), "--overwrite"});
    EXPECT_EQ(again.exit_code, 0);
    // Mcd001.ps2.bak is taken by the first export, so the second copy gets the next name and the
    // first backup is kept.
    EXPECT_EQ(again.out, "Exported the profile Bob for USA (SLUS-29174) to " + arg(card) +
                             "; the card's copy as it was is Mcd001.ps2.bak2.\n");
}

// The same save exported again changes nothing and keeps no copy, onto a card image and into a
// folder card, with --overwrite too; a save that differs in its icon.sys alone is written.
TEST_F(ExportE2e, AnExportThatWouldChangeNothingWritesNothing) {
    const fs::path folder = tmp / "Mcd002";
    fs::create_directories(folder);
    for (const std::string& to : {arg(card), arg(folder)}) {
        Outcome o = ferry({"--export", "Bob", "--to", to, "--disc", "europe"});
        ASSERT_EQ(o.exit_code, 0) << o.out;
        // Read after the first export, as the state the two repeats must leave. In the folder's
        // turn it also shows that the card image is not touched.
        const Bytes card_bytes = test::read_file(card);
        for (const bool overwrite : {false, true}) {
            std::vector<std::string> args = {"--export", "Bob", "--to", to, "--disc", "europe"};
            if (overwrite) args.push_back("--overwrite");
            o = ferry(args);
            EXPECT_EQ(o.exit_code, 0);
            EXPECT_EQ(o.out, "The card already holds this save for Europe; nothing was written.\n");
            EXPECT_EQ(test::read_file(card), card_bytes);
        }
    }
    EXPECT_TRUE(fs::exists(tmp / "Mcd001.ps2.bak"));
    // The one backup comes from the first export onto the image; a second would mean that a repeat
    // had written.
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak2"));
    // The folder card's save with an icon.sys of its own is no longer the save the export
    // writes: asked to, the export puts its own in place.
    test::write_text(folder / "BESLES-58246NR2" / "icon.sys", "another icon.sys");
    const Outcome o = ferry({"--export", "Bob", "--to", arg(folder), "--disc", "europe"});
    // The exit code is what tells this refusal from a repeat: the word "already" stands in both
    // messages, but a repeat ends with 0.
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_NE(o.out.find("already"), std::string::npos) << o.out;
}

TEST_F(ExportE2e, AsASaveFileWithoutANote) {
    const Outcome o = ferry({"--export", "Bob", "--to", arg(tmp / "bob.psu"), "--disc", "korea"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out,
              "Exported the profile Bob for Korea (SLPM-64410) to " + arg(tmp / "bob.psu") + ".\n");
    // No --disc means USA, while the file holds the save for Korea. Without --overwrite the file
    // is left as it is and the export refused.
    const Outcome again = ferry({"--export", "Bob", "--to", arg(tmp / "bob.psu")});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_EQ(again.out, "Not exported: " + arg(tmp / "bob.psu") + " is there already.\n");
}

TEST_F(ExportE2e, Refusals) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The first case has no --to either, and yet the message is about --disc: the disc is checked
    // first. Its values are matched by case, so USA in capitals is refused.
    const Case cases[] = {
        {{"--export", "Bob", "--disc", "USA"}, "--disc is usa, europe, asia or korea.\n"},
        {{"--export", "Bob", "--disc", "japan", "--to", arg(card)},
         "--disc is usa, europe, asia or korea.\n"},
        {{"--export", "Bob"}, "Not exported: name where with --to.\n"},
        {{"--export", "Ann", "--to", arg(card)},
         "Not exported: the profile Ann has no save yet (play and save once).\n"},
        {{"--export", "Bob", "--to", arg(tmp / "notes.txt")},
         "Not exported: " + arg(tmp / "notes.txt") +
             " is neither a PS2 memory card image, a folder, nor a .psu, .max or .cbs file to "
             "make.\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = ferry(c.args);
        EXPECT_EQ(o.exit_code, 1) << c.out;
        EXPECT_EQ(o.out, c.out);
    }
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
}

TEST_F(ExportE2e, EveryTargetImportsBackTheSameSave) {
    // This path has no file ending to go by, so it has to be a folder already to be taken as a
    // folder card.
    fs::create_directories(tmp / "folder card");
    struct Target {
        fs::path path;
        std::string listed;  // the source as --list shows it
    };
    const Target targets[] = {
        {card, "card " + arg(card)},
        {tmp / "folder card", "folder card " + arg(tmp / "folder card")},
        {tmp / "bob.psu", "PSU file " + arg(tmp / "bob.psu")},
        {tmp / "bob.max", "Max Drive file " + arg(tmp / "bob.max")},
        {tmp / "bob.cbs", "CodeBreaker file " + arg(tmp / "bob.cbs")},
    };
    int n = 0;
    for (const Target& t : targets) {
        const Outcome exported =
            ferry({"--export", "Bob", "--to", arg(t.path), "--disc", "europe"});
        ASSERT_EQ(exported.exit_code, 0) << exported.out;
        const Outcome listed = ferry({"--list", arg(t.path)});
        EXPECT_NE(listed.out.find("   1. Europe save (BESLES-58246NR2), saved "), std::string::npos)
            << listed.out;
        EXPECT_NE(listed.out.find("      from " + t.listed + "\n"), std::string::npos)
            << listed.out;
        // Back1 to Back5: the imports share one game folder, and a name already taken would be
        // refused.
        const std::string name = "Back" + std::to_string(++n);
        const Outcome imported = ferry({arg(t.path), "--import", "1", "--name", name});
        EXPECT_EQ(imported.exit_code, 0) << imported.out;
        EXPECT_EQ(test::read_file(game / "saves" / name / "save.dat"), test::game_save(6))
            << t.listed;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
