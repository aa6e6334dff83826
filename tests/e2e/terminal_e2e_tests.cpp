// The report in a player's terminal window, where the Windows program under wine writes to a
// console: names beyond ASCII come out whole, as they do through a pipe.
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(TerminalE2e, NamesBeyondAsciiReadAsThroughAPipe) {
    test::TempFolder tmp;
    test::make_game_folder(tmp / "Roadvex Nightrun 2");
    const fs::path card = tmp /
                          "Gr\xc3\xb6\xc3\x9f"
                          "e Karten \xe5\xad\x98\xe6\xa1\xa3";
    fs::create_directories(card / "BASLUS-29174NR2");
    test::write_file(card / "BASLUS-29174NR2" / "BASLUS-29174NR2", test::game_save());
    const std::vector<std::string> args = {"--list", "--game", arg(tmp / "Roadvex Nightrun 2"),
                                           arg(card), arg(tmp / "\xc3\xa9t\xc3\xa9.ps2")};
    const Outcome piped = run(args);
    ASSERT_EQ(piped.exit_code, 0) << piped.out;
    ASSERT_NE(piped.out.find(arg(card)), std::string::npos) << piped.out;
    const Outcome shown = run_in_terminal(args);
    EXPECT_EQ(shown.exit_code, 0);
    EXPECT_EQ(shown.out, piped.out);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
