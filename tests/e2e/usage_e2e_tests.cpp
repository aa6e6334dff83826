/*
 * Starts the program with one command line at a time through run() and checks the exit code and
 * the printed text together. Code 0 goes with the usage when help is asked for, 2 with the usage
 * when the command line is incomplete, and 1 with a single message when the game's folder is
 * missing.
 */
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(ProgramUsage, HelpPrintsTheUsageAndSucceeds) {
    for (const char* help : {"--help", "-h", "/?"}) {
        const Outcome o = run({help});
        EXPECT_EQ(o.exit_code, 0) << help;
        EXPECT_EQ(o.out, usage_as_read()) << help;
    }
}

TEST(ProgramUsage, AnOptionWithoutItsValueShowsTheUsage) {
    // The last word of each list is the option left bare, so the words before it must not hide the
    // error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--game"}, {"--import", "1", "--name"}, {"--list", "--to"}}) {
        const Outcome o = run(args);
        EXPECT_EQ(o.exit_code, 2) << args.front();
        EXPECT_EQ(o.out, usage_as_read());
    }
}

// The Windows program opens its window instead; the window's own tests start it.
TEST(ProgramUsage, NoConsoleCommandShowsTheUsageOnLinux) {
    if (under_wine()) GTEST_SKIP() << "the Windows program opens its window";
    const Outcome o = run({});
    EXPECT_EQ(o.exit_code, 2);
    EXPECT_EQ(o.out, usage_as_read());
}

TEST(ProgramUsage, ListWithoutAGameFolderSaysHowToNameIt) {
    const Outcome o = run({"--list"});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out, "The game's folder is not found: name it with --game.\n");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
