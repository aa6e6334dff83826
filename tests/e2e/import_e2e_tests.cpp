// --import as its user meets it: the program run as a process, the profile it leaves compared.
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "support/import_cases.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::last_line;

// Runs --import with one number on a card that holds a ready save, a damaged one and another ready
// one, and compares the last line of the output and the save.dat that is left. import adds the
// number and hands on to run_on_card, which puts the game folder and the card in front. SetUp
// makes a game folder with no profiles, so in Refusals a saves folder could only be the program's
// doing.
class ImportE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game);
        test::write_file(tmp / "Mcd001.ps2", test::ready_damaged_ready(true));
    }
    Outcome import(const std::string& number, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--import", number};
        args.insert(args.end(), more.begin(), more.end());
        return run_on_card(args);
    }
    Outcome run_on_card(const std::vector<std::string>& command) {
        std::vector<std::string> args{"--game", arg(game), arg(tmp / "Mcd001.ps2")};
        args.insert(args.end(), command.begin(), command.end());
        return run(args);
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
};

TEST_F(ImportE2e, NumbersCountReadySavesOnly) {
    const Outcome o = import("2", {"--name", "Kim"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(last_line(o.out), "Made the profile Kim.\n");
    EXPECT_EQ(o.out.rfind("Game: " + arg(game) + "\n\n   1. USA save", 0), 0u) << o.out;
    // Number 2 is game_save 3, the third on the card: the damaged save between takes no number.
    EXPECT_EQ(test::read_file(game / "saves" / "Kim" / "save.dat"), test::game_save(3));
}

TEST_F(ImportE2e, ANameIsCleanedBeforeUse) {
    const Outcome o = import("1", {"--name", "  Bob."});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(last_line(o.out), "Made the profile Bob.\n");
    EXPECT_EQ(test::read_file(game / "saves" / "Bob" / "save.dat"), test::game_save(1));
    // Nothing but save.dat may be left in the folder, such as a temporary file.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(game / "saves" / "Bob"), fs::directory_iterator()), 1);
}

TEST_F(ImportE2e, Refusals) {
    for (const test::ImportRefusal& c : test::import_refusals()) {
        const Outcome o = run_on_card(c.args);
        EXPECT_EQ(o.exit_code, 1) << c.last_line;
        EXPECT_EQ(last_line(o.out), c.last_line);
    }
    EXPECT_FALSE(fs::exists(game / "saves"));
}

TEST_F(ImportE2e, AnExistingProfileIsNeverWrittenTo) {
    // bob and Bob are two folders to a file system that minds case, so the program itself has to
    // compare the names without regard to it.
    fs::create_directories(game / "saves" / "bob");
    test::write_text(game / "saves" / "bob" / "save.dat", "mine");
    const Outcome o = import("1", {"--name", "Bob"});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(last_line(o.out),
              "There is a profile of that name. Its save stays as it is: choose another name.\n");
    EXPECT_EQ(test::read_file(game / "saves" / "bob" / "save.dat"), test::text_bytes("mine"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
