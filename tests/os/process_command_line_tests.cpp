// The line the console companion starts the program with: each argument must come back from
// the program's own splitting exactly as the companion received it.
#include "os/process_command_line.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(ProcessCommandLine, QuotesAnArgumentOnlyWhereSplittingWouldChangeIt) {
    const struct {
        const wchar_t* argument;
        const wchar_t* quoted;
    } cases[] = {
        {L"--list", L"--list"},
        {L"C:\\Games\\card.ps2", L"C:\\Games\\card.ps2"},  // backslashes before no quote
        {L"", L"\"\""},                                    // an empty value still counts
        {L"Mcd 001.ps2", L"\"Mcd 001.ps2\""},
        {L"a\tb", L"\"a\tb\""},
        {L"two\nlines", L"\"two\nlines\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"\"", L"\"\\\"\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},  // a\"b: the backslash doubled, the quote escaped
        {L"C:\\My Cards\\",
         L"\"C:\\My Cards\\\\\""},  // the last backslash before the closing quote
        {L"C:\\My Cards\\\\", L"\"C:\\My Cards\\\\\\\\\""},
        {L"\\\\server\\share x", L"\"\\\\server\\share x\""},  // leading backslashes stay
        {L"Bj\u00f6rk \u30ab\u30fc\u30c9", L"\"Bj\u00f6rk \u30ab\u30fc\u30c9\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quote_process_argument(c.argument), c.quoted);
}

TEST(ProcessCommandLine, PutsTheProgramFirstInPlainQuotes) {
    EXPECT_EQ(process_command_line(L"C:\\Program Files\\Cardferry\\cardferry.exe", {}),
              L"\"C:\\Program Files\\Cardferry\\cardferry.exe\"");
    EXPECT_EQ(process_command_line(L"C:\\x\\cardferry.exe", {L"--list", L"a b", L""}),
              L"\"C:\\x\\cardferry.exe\" --list \"a b\" \"\"");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
