// The help window's text as its edit control gets it.
#include <gtest/gtest.h>

#include "ui/help_text.h"

namespace cardferry::ui {
namespace {

TEST(HelpText, LinesJoinedByCrLfWithOneAfterTheLast) {
    const std::vector<std::string>& lines = help_lines();
    ASSERT_EQ(lines.size(), 39u);
    const std::string text = help_text();
    std::size_t at = 0;
    for (const std::string& line : lines) {
        ASSERT_EQ(text.compare(at, line.size() + 2, line + "\r\n"), 0) << line;
        at += line.size() + 2;
    }
    EXPECT_EQ(at, text.size());
    // No bare line feed or carriage return: the edit control would show them as boxes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_EQ(text.at(i - 1), '\r') << i;
        }
        if (text[i] == '\r') {
            EXPECT_EQ(text.at(i + 1), '\n') << i;
        }
    }
}

TEST(HelpText, IndentedLinesHaveFourBlanksAndPathsSingleBackslashes) {
    const std::vector<std::string>& lines = help_lines();
    for (int n : {4, 5, 6, 7, 10, 11, 12, 33, 34, 35, 36, 37, 38, 39}) {
        const std::string& line = lines.at(n - 1);
        EXPECT_EQ(line.substr(0, 4), "    ") << n;
        EXPECT_NE(line.at(4), ' ') << n;
    }
    for (int n : {1, 3, 9, 14, 15, 17, 25, 26, 29, 30, 32})
        EXPECT_NE(lines.at(n - 1)[0], ' ') << n;
    for (int n : {2, 8, 13, 16, 18, 20, 22, 24, 28, 31})
        EXPECT_EQ(lines.at(n - 1), "") << n;
    EXPECT_NE(lines.at(16).find("(Documents\\PCSX2\\memcards and"), std::string::npos);
    EXPECT_NE(lines.at(16).find("(in VMC, MemoryCards\\PS2 and PS3\\EXPORT\\PSV)"),
              std::string::npos);
    EXPECT_EQ(lines.at(16).find("\\\\"), std::string::npos);
    EXPECT_EQ(lines.at(9),
              "    Memory card images .ps2, .mcd, .mc2, .bin, .vmc and .vm2 (PCSX2, AetherSX2, "
              "NetherSX2, Open PS2 Loader, memory card emulators, PS3), with or without ECC");
    EXPECT_EQ(lines.at(11),
              "    Save files .psu (uLaunchELF, EMS), .max (Max Drive), .cbs (CodeBreaker), .sps "
              "and .xps (SharkPort, X-Port), .psv (PS3)");
    EXPECT_EQ(lines.at(36).rfind("    cardferry --backups <card> ", 0), 0u);
    EXPECT_EQ(lines.at(37).rfind("    cardferry --restore <card> [--from <copy>] ", 0), 0u);
    EXPECT_EQ(lines.at(38), "    --game <folder> names the game's folder.");
}

}  // namespace
}  // namespace cardferry::ui
