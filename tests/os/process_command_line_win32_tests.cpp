// The companion's command line split again by the system's own splitter, the one the program
// uses: every argument comes back unchanged, in order, however it is made.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/process_command_line.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

std::vector<std::wstring> split(const std::wstring& line) {
    int count = 0;
    wchar_t** parts = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> out(parts, parts + (parts == nullptr ? 0 : count));
    LocalFree(parts);
    return out;
}

TEST(ProcessCommandLineOnWindows, SplitsBackIntoTheSameArguments) {
    const std::wstring program = L"C:\\Program Files\\Card ferry\\cardferry.exe";
    const std::vector<std::vector<std::wstring>> tables = {
        {},
        {L"--list"},
        {L"", L"--name", L""},
        {L"--name", L"say \"hi\"", L"\""},
        {L"C:\\My Cards\\", L"C:\\My Cards\\\\", L"x\\"},
        {L"a\\\"b", L"\\\"", L"\\\\\"\\\\", L"\"\""},
        {L"\\\\server\\share\\Mcd001.ps2", L"tab\there", L"new\nline"},
        {L"Bj\u00f6rk", L"\u30ab\u30fc\u30c9 1.ps2", L"\U0001F3CE"},
    };
    for (const std::vector<std::wstring>& arguments : tables) {
        std::vector<std::wstring> expected = {program};
        expected.insert(expected.end(), arguments.begin(), arguments.end());
        EXPECT_EQ(split(process_command_line(program, arguments)), expected)
            << process_command_line(program, arguments).size();
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
