// cardferry.com, the console companion, as cmd and PowerShell start it: it must print what
// cardferry.exe prints, end with its exit code, and hand it every argument unchanged. Each case
// runs both programs under wine and compares them. (The whole end-to-end suite also runs
// through the companion: scripts/test-all.sh.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/program_runner.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

class CompanionE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!under_wine()) GTEST_SKIP() << "the console companion is the Windows program's";
        const fs::path tested = std::getenv("CARDFERRY_EXE");
        exe_ = fs::path(tested).replace_extension(".exe");
        companion_ = fs::path(tested).replace_extension(".com");
        test::make_game_folder(game());
    }
    fs::path game() const { return tmp / "Roadvex Nightrun 2"; }

    // The companion's outcome, checked against the program's own for the same arguments.
    Outcome both(const std::vector<std::string>& args) const {
        const Outcome direct = run_copy(exe_, args);
        const Outcome through = run_copy(companion_, args);
        EXPECT_EQ(through.out, direct.out);
        EXPECT_EQ(through.exit_code, direct.exit_code);
        return through;
    }

    fs::path exe_, companion_;
    test::TempFolder tmp;
};

TEST_F(CompanionE2e, PrintsWhatTheProgramPrintsAndEndsWithItsExitCode) {
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::string out;
    } cases[] = {
        {{"--help"}, 0, usage_as_read()},
        {{"--list", "--game", "NOT-A-GAME-FOLDER"},
         1,
         "NOT-A-GAME-FOLDER is not the game's folder (it has no data\\SLUS_291.74).\n"},
        {{"--game"}, 2, usage_as_read()},
        {{"--list", "--game", arg(game())}, 0, ""},
    };
    for (const auto& c : cases) {
        const Outcome o = both(c.args);
        EXPECT_EQ(o.exit_code, c.exit_code) << c.args.front();
        if (!c.out.empty()) {
            EXPECT_EQ(o.out, c.out) << c.args.front();
        }
    }
}

// Every argument comes through as it was given: blanks, quotes, backslashes before a quote
// and at the end, an empty one, letters beyond ASCII. The listing names each file it was
// given, so it shows them as the program received them.
TEST_F(CompanionE2e, HandsOnEveryArgumentUnchanged) {
    const std::vector<std::string> files = {"Mcd 001.ps2",
                                            "say \"hi\"",
                                            "C:\\My Cards\\",
                                            "a\\\"b",
                                            "x\\\\",
                                            "",
                                            "Bj\xc3\xb6rk \xe3\x82\xab\xe3\x83\xbc\xe3\x83\x89.ps2",
                                            "\t"};
    std::vector<std::string> args = {"--list", "--game", arg(game())};
    args.insert(args.end(), files.begin(), files.end());
    const Outcome o = both(args);
    EXPECT_EQ(o.exit_code, 0);
    std::vector<std::string> expected = {"Game: " + arg(game()), "", "", "  Also looked at:"};
    for (const std::string& file : files)
        expected.push_back("    - " + file + ": cannot be read");
    expected.insert(expected.end(), {"", "  No save to import."});
    EXPECT_EQ(o.out, test::lines(expected));
}

// Without a console option the companion starts the window and waits for it: where no window
// can be made (no display), the program's reason and its exit code 1 come through.
TEST_F(CompanionE2e, WithoutArgumentsWaitsForTheWindow) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0')
        GTEST_SKIP() << "a display is there: the window would open";
    const Outcome o = both({});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out.rfind("Cardferry cannot open its window: ", 0), 0u) << o.out;
}

// A package manager may put a link to the companion on the PATH (winget links the command into
// its own folder): the companion starts the program beside the file it links to.
TEST_F(CompanionE2e, StartedThroughALinkRunsTheProgramBesideItsFile) {
    const fs::path links = tmp / "Links";
    fs::create_directories(links);
    fs::create_symlink(companion_, links / "cardferry.com");
    const Outcome o = run_copy(links / "cardferry.com", {"--help"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, usage_as_read());
}

TEST_F(CompanionE2e, SaysSoWhenTheProgramIsNotBesideIt) {
    const fs::path alone = tmp / "alone" / "cardferry.com";
    fs::create_directories(alone.parent_path());
    fs::copy_file(companion_, alone);
    const Outcome o = run_copy(alone, {"--help"});
    EXPECT_EQ(o.exit_code, 1);
    // Then the system's reason, in its own words.
    const std::string start =
        "Cardferry cannot start " + arg(alone.parent_path() / "cardferry.exe") + ": ";
    EXPECT_EQ(o.out.rfind(start, 0), 0u) << o.out;
    EXPECT_GT(o.out.size(), start.size() + 2) << o.out;
    EXPECT_EQ(o.out.substr(o.out.size() - 2), ".\n") << o.out;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
