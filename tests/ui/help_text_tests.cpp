// The help window's text as its edit control gets it.
#include <gtest/gtest.h>

#include "ui/help_text.h"

#include "port/profile_name_rule.h"
#include "sources/file_kinds.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(HelpText, LinesJoinedByCrLfWithOneAfterTheLast) {
    const std::vector<std::string>& lines = help_lines();
    // The tests below pick lines by number, so a line added or removed has to show up here, and
    // their numbers then need to move with it.
    ASSERT_EQ(lines.size(), 42u);
    const std::string text = help_text();
    std::size_t at = 0;
    for (const std::string& line : lines) {
        // Stops at the first difference, because the position of each later line depends on the
        // lengths of those before it.
        ASSERT_EQ(text.compare(at, line.size() + 2, line + "\r\n"), 0) << line;
        at += line.size() + 2;
    }
    // Reaching the exact end shows that nothing follows the last line's break.
    EXPECT_EQ(at, text.size());
    // No bare line feed or carriage return: the edit control would show them as boxes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // at() rather than brackets: for a line feed at position 0, i - 1 wraps round to a
            // huge index and at() throws, so the test fails instead of reading outside the text. A
            // carriage return at the very end is caught the same way below.
            EXPECT_EQ(text.at(i - 1), '\r') << i;
        }
        if (text[i] == '\r') {
            EXPECT_EQ(text.at(i + 1), '\n') << i;
        }
    }
}

TEST(HelpText, IndentedLinesHaveFourBlanksAndPathsSingleBackslashes) {
    const std::vector<std::string>& lines = help_lines();
    // These are line numbers counted from one, hence the n - 1. The fifth character must not be a
    // blank, so the indent is four blanks exactly.
    for (int n : {4, 5, 6, 7, 10, 11, 12, 36, 37, 38, 39, 40, 41, 42}) {
        const std::string& line = lines.at(n - 1);
        EXPECT_EQ(line.substr(0, 4), "    ") << n;
        EXPECT_NE(line.at(4), ' ') << n;
    }
    for (int n : {1, 3, 9, 14, 15, 17, 25, 26, 29, 30, 32, 33, 35})
        EXPECT_NE(lines.at(n - 1)[0], ' ') << n;
    for (int n : {2, 8, 13, 16, 18, 20, 22, 24, 28, 31, 34})
        EXPECT_EQ(lines.at(n - 1), "") << n;
    // From here on lines are picked by index from zero: at(16) is the line numbered 17 in the
    // loops above. Each pair of backslashes in the source is one in the text.
    EXPECT_NE(lines.at(16).find("(Documents\\PCSX2\\memcards and"), std::string::npos);
    EXPECT_NE(lines.at(16).find("(in VMC, MemoryCards\\PS2 and PS3\\EXPORT\\PSV)"),
              std::string::npos);
    // The literal is two backslashes in a row, which a path escaped once too often would leave in
    // the text.
    EXPECT_EQ(lines.at(16).find("\\\\"), std::string::npos);
    EXPECT_NE(lines.at(9).find("    Memory card images .ps2, .mcd, "), std::string::npos);
    EXPECT_NE(lines.at(11).find(".sps and .xps (SharkPort, X-Port), .psv (PS3)"),
              std::string::npos);
    EXPECT_EQ(lines.at(31), "UNDO AND EARLIER COPIES");
    EXPECT_NE(lines.at(32).find("Undo beside the status line"), std::string::npos);
    EXPECT_NE(lines.at(32).find("Earlier copies of this card..."), std::string::npos);
    EXPECT_EQ(lines.at(39).rfind("    cardferry --backups <card> ", 0), 0u);
    EXPECT_EQ(lines.at(40).rfind("    cardferry --restore <card> [--from <copy>] ", 0), 0u);
    EXPECT_EQ(lines.at(41), "    --game <folder> names the game's folder.");
}

// Every kind of file the program reads is named under what it reads, with its makers for a
// save file; every save file it writes where the export is told; every save file it reads
// where the delete says that it deletes none of them.
TEST(HelpText, NamesEveryKindOfFileInItsPlace) {
    const std::vector<std::string>& lines = help_lines();
    const std::string& cards = lines.at(9);
    const std::string& files = lines.at(11);
    const std::string& exporting = lines.at(25);
    const std::string& deleting = lines.at(29);
    // The four lines are picked by index, so their beginnings are checked first. If a line has
    // moved, the test stops here instead of reporting every kind as missing.
    ASSERT_EQ(cards.rfind("    Memory card images ", 0), 0u);
    ASSERT_EQ(files.rfind("    Save files ", 0), 0u);
    ASSERT_EQ(exporting.rfind("Select a profile", 0), 0u);
    ASSERT_EQ(deleting.rfind("Select the save", 0), 0u);
    // Both cuts depend on their phrase being in the line: if it is not, find gives npos and substr
    // throws, which fails the test.
    const std::string written = exporting.substr(exporting.find("as a "));
    const std::string kept = deleting.substr(deleting.find("Saves in "));
    for (const FileKind& kind : file_kinds) {
        const std::string ext = kind.extension;
        if (kind.role == FileRole::card_image) {
            // The comma or blank after the extension keeps one that is merely the beginning of a
            // longer extension from counting as named.
            EXPECT_EQ(cards.find(ext + ",") != std::string::npos ||
                          cards.find(ext + " ") != std::string::npos,
                      kind.readable)
                << ext;
            // The checks below are for save files; the card images that can be written are looked
            // up in their own loop further down.
            continue;
        }
        const std::size_t at = files.find(ext);
        EXPECT_EQ(at != std::string::npos, kind.readable) << ext;
        if (at != std::string::npos) {
            // The search begins at the extension, so makers named only earlier in the line do not
            // count.
            EXPECT_NE(files.find(std::string("(") + kind.made_by + ")", at), std::string::npos);
        }
        // Cut at the first " file", so that an extension named later in the same line is not taken
        // for one of the save files written.
        EXPECT_EQ(written.substr(0, written.find(" file")).find(ext) != std::string::npos,
                  kind.writable)
            << ext;
        // Compared with readable, unlike the check above: a save file that is read but not written
        // must still be named as one that is not deleted.
        EXPECT_EQ(kept.substr(0, kept.find(" files")).find(ext) != std::string::npos, kind.readable)
            << ext;
    }
    // The new card's forms: each kind offered, on its side of the spare area.
    const std::string made = exporting.substr(exporting.find("made with the save on it ("));
    const std::string forms = made.substr(0, made.find(')'));
    const std::size_t pcsx2 = forms.find(" for PCSX2, ");
    ASSERT_NE(pcsx2, std::string::npos);
    // Searching from the PCSX2 phrase also fixes the order: the forms for PCSX2 come first, those
    // for SD-card devices and loaders after them.
    EXPECT_NE(forms.find(" for SD-card devices and loaders", pcsx2), std::string::npos);
    for (const FileKind& kind : file_kinds) {
        const std::size_t at = forms.find(kind.extension);
        EXPECT_EQ(at != std::string::npos,
                  kind.role == FileRole::card_image && std::string(kind.offered_as) != "")
            << kind.extension;
        // A form that is not named has no side to check, and its npos would compare as lying after
        // the phrase.
        if (at != std::string::npos) {
            EXPECT_EQ(at < pcsx2, kind.ecc) << kind.extension;
        }
    }
    EXPECT_NE(kept.find("Saves in .psu, .max, .cbs, .sps, .xps and .psv files are not deleted"),
              std::string::npos);
    // The name rule is the name check's own.
    EXPECT_NE(lines.at(20).find("up to " + std::to_string(profile_name_max_letters) +
                                " letters as in the game"),
              std::string::npos);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
