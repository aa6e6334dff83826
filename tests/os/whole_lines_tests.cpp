// The report on its way to a console: whole lines, never a character split.
#include "os/whole_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

const std::string report =
    "Game: C:\\Spiele\\Gr\xc3\xb6\xc3\x9f"
    "e Karten\n\n   1. USA save\n"
    "      from card \xe5\xad\x98\xe6\xa1\xa3 \xf0\x9f\x8e\xae\n";

// Written a byte at a time, as a console was given it, and in pieces that end inside a line:
// what comes out is the report's lines, each whole.
TEST(WholeLines, HandsOnWholeLinesHoweverTheyAreWritten) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, report.size()}) {
        std::vector<std::string> writes;
        {
            WholeLines lines([&](std::string_view text) { writes.emplace_back(text); });
            std::ostream out(&lines);
            for (std::size_t at = 0; at < report.size(); at += piece)
                out << report.substr(at, piece);
        }
        std::string joined;
        for (const std::string& each : writes) {
            EXPECT_EQ(each.back(), '\n') << piece;
            joined += each;
        }
        EXPECT_EQ(joined, report) << piece;
        // A byte at a time, each line goes out at its line feed; all at once, in one write.
        if (piece == 1) {
            EXPECT_EQ(writes.size(), 4u);
        } else if (piece == report.size()) {
            EXPECT_EQ(writes.size(), 1u);
        }
    }
}

// A flush hands on what has come of the line, but never part of a character: the bytes of one
// that is not finished wait for the rest. What is left at the end goes out as it is.
TEST(WholeLines, AFlushNeverSplitsACharacter) {
    struct Case {
        std::string written;
        std::vector<std::string> flushed;  // at the flush, then at the end
    } cases[] = {
        {"Gr\xc3", {"Gr", "\xc3"}},
        {"Gr\xc3\xb6", {"Gr\xc3\xb6"}},
        {"\xe5\xad", {"\xe5\xad"}},  // nothing whole to flush: all at the end
        {"x\xf0\x9f\x8e", {"x", "\xf0\x9f\x8e"}},
        {"x\xf0\x9f\x8e\xae", {"x\xf0\x9f\x8e\xae"}},
        {"\x80\x80", {"\x80\x80"}},  // no character's start: taken as it is
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> writes;
        {
            WholeLines lines([&](std::string_view text) { writes.emplace_back(text); });
            std::ostream out(&lines);
            out << c.written;
            out.flush();
        }
        EXPECT_EQ(writes, c.flushed) << c.written;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
