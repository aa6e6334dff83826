// The saves list's rows, their tooltips, the rules of the action buttons and the status
// line's messages about saves.
#include <gtest/gtest.h>

#include "os/file_reading.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "support/test_files.h"
#include "ui/button_rules.h"
#include "ui/save_rows.h"
#include "ui/status_messages.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Checks what the window shows and allows for the saves it found: the rows and their order,
// tooltips, status messages and which buttons are enabled. This helper builds the Found that most
// tests start from, and its reason decides much of what follows: empty means the save is ready,
// while any other text says why it cannot be imported. The tests pass such a Found to the row,
// message or button functions and compare exact results. The saved time is fixed, and expected
// times come from format_saved_time, so no test spells out a formatted date.
Found save(const std::string& title, const std::string& reason,
           SourceKind kind = SourceKind::card_image) {
    Found f;
    f.title = title;
    f.reason = reason;
    f.kind = kind;
    // For the title A this gives "card /cards/A.ps2" and, below, "card A.ps2". The short form
    // fills the row's From cell; the long one appears in the tooltip and the status line.
    f.from = "card /cards/" + title + ".ps2";
    f.from_short = "card " + title + ".ps2";
    f.saved = 1700000000;
    return f;
}

// The cells are joined with ", " in the order save, saved time, state, source. A ready save's
// empty reason is read out as "Ready", so the state cell is never blank here.
TEST(SaveRows, AScreenReaderReadsARowAsItsCellsInOrder) {
    const std::vector<SaveRow> rows = save_rows({save("A", ""), save("B", "damaged")});
    ASSERT_EQ(rows.size(), 2u);
    const std::string saved = format_saved_time(1700000000);
    EXPECT_EQ(row_reading(rows[0]), "A, " + saved + ", Ready, card A.ps2");
    EXPECT_EQ(row_reading(rows[1]), "B, " + saved + ", damaged, card B.ps2");
    SaveRow without_time = rows[0];
    without_time.saved.clear();  // an empty cell adds no lone comma
    EXPECT_EQ(row_reading(without_time), "A, Ready, card A.ps2");
}

// Sorting moves rows away from the positions of their saves, so found_index has to lead back to
// the right entry of the found list.
TEST(SaveRows, ReadySavesComeFirstAndEachRowKnowsItsSave) {
    const std::vector<Found> found = {save("A", "old"), save("B", ""), save("C", "damaged"),
                                      save("D", "")};
    const std::vector<SaveRow> rows = save_rows(found);
    ASSERT_EQ(rows.size(), 4u);
    // B and D have no reason and come first as 1, 3; A and C follow as 0, 2. Within each group the
    // order found is kept.
    const int order[] = {1, 3, 0, 2};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Found& f = found[static_cast<std::size_t>(order[i])];
        EXPECT_EQ(rows[i].found_index, order[i]);
        EXPECT_EQ(rows[i].save, f.title);
        EXPECT_EQ(rows[i].saved, format_saved_time(f.saved));
        EXPECT_EQ(rows[i].state, f.reason.empty() ? "Ready" : f.reason);
        EXPECT_EQ(rows[i].from, f.from_short);
    }
    EXPECT_TRUE(save_rows({}).empty());
}

// Two sources that the From column would name alike (two cards Mcd001.ps2, two folder cards
// Mcd001) each get the fewest names of their folder that tell them apart; the saves of one
// source, and sources named alike by nothing else, keep the short text alone.
TEST(SaveRows, SourcesOfOneNameInTwoFoldersAreToldApartByTheirFolders) {
    // The root in the platform's own form, so that paths built on it compare and print with the
    // native separator.
    const fs::path root = fs::path("/").make_preferred();
    // Builds an absolute path from a text with forward slashes by appending one name at a time, so
    // "a/Mcd001.ps2" gets the platform's separators between its names. The last name has no slash
    // after it and ends at the text's size, which also ends the loop.
    const auto at = [&](const std::string& slashed) {
        fs::path p = root;
        std::size_t start = 0;
        while (start < slashed.size()) {
            std::size_t end = slashed.find('/', start);
            if (end == std::string::npos) end = slashed.size();
            p /= slashed.substr(start, end - start);
            start = end + 1;
        }
        // On Windows a path with a root but no drive is not absolute yet; this adds the current
        // drive.
        return fs::absolute(p);
    };
    // The root consists of the separator alone, so its text serves as the separator in the
    // expected cells.
    const std::string sep = utf8_from_path(root);
    // Replaces the fixed source texts of save() with ones made from a real path. The kind is part
    // of the short text, so a card and a folder card differ in it even before their names are
    // compared.
    const auto from = [&](const std::string& kind, const std::string& slashed) {
        Found f = save("S", "");
        f.path = at(slashed);
        f.from_short = kind + " " + utf8_from_path(f.path.filename());
        f.from = kind + " " + utf8_from_path(f.path);
        return f;
    };
    // In the first case one folder name is enough, memcards against Backup. In the second both
    // parents are memcards, so one more name is taken: PCSX2 against old. In the third two saves
    // share one path, so their card needs no folder, while the two folder cards do.
    struct Case {
        const char* what;
        std::vector<Found> found;
        std::vector<std::string> cells;  // in the order found (all are ready)
    } cases[] = {
        {"two cards of one name",
         {from("card", "home/PCSX2/memcards/Mcd001.ps2"), from("card", "home/Backup/Mcd001.ps2")},
         {"card Mcd001.ps2 in memcards", "card Mcd001.ps2 in Backup"}},
        {"folders of one name too",
         {from("card", "home/PCSX2/memcards/Mcd001.ps2"),
          from("card", "media/old/memcards/Mcd001.ps2"), from("card", "home/Mcd002.ps2")},
         {"card Mcd001.ps2 in PCSX2" + sep + "memcards",
          "card Mcd001.ps2 in old" + sep + "memcards", "card Mcd002.ps2"}},
        {"two saves of one card, and folder cards of one name",
         {from("card", "a/Mcd001.ps2"), from("card", "a/Mcd001.ps2"),
          from("folder card", "a/Mcd001"), from("folder card", "b/Mcd001")},
         {"card Mcd001.ps2", "card Mcd001.ps2", "folder card Mcd001 in a",
          "folder card Mcd001 in b"}},
    };
    for (const Case& c : cases) {
        const std::vector<SaveRow> rows = save_rows(c.found);
        ASSERT_EQ(rows.size(), c.cells.size()) << c.what;
        // The expected cells are in the order found, so each row is looked up through its
        // found_index and not by its position.
        for (const SaveRow& row : rows)
            EXPECT_EQ(row.from, c.cells[static_cast<std::size_t>(row.found_index)]) << c.what;
    }
}

// The first line is the state, with "Ready to import" standing in for an empty reason; the second
// is the long source text with its full path.
TEST(SaveRows, TooltipSaysTheStateAndTheWholeSource) {
    EXPECT_EQ(row_tooltip(save("A", "")), "Ready to import\nFrom card /cards/A.ps2");
    EXPECT_EQ(row_tooltip(save("B", "its save is 12 bytes")),
              "its save is 12 bytes\nFrom card /cards/B.ps2");
}

// A profile that already holds the save adds a note in brackets but does not make the save
// unready: the row still starts with "Ready", and a save without profile_has gets no note.
TEST(SaveRows, AReadySaveAProfileHasSaysWhichAndStaysReady) {
    Found kept = save("A", "");
    kept.profile_has = "Bob";
    const std::vector<SaveRow> rows = save_rows({kept, save("B", "")});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].state, "Ready (the profile Bob has this save)");
    EXPECT_EQ(rows[1].state, "Ready");
    EXPECT_EQ(row_tooltip(kept),
              "Ready to import (the profile Bob has this save)\nFrom card /cards/A.ps2");
}

// None, one and several each have their own wording: 0 asks for a source to be added, 1 takes the
// singular "save", 3 the plural.
TEST(StatusMessages, CountOfSavesToImport) {
    EXPECT_EQ(saves_count_message(0),
              "No save to import yet. Add a memory card or a save file, or drop it on this "
              "window.");
    EXPECT_EQ(saves_count_message(1),
              "1 save to import. Select one, give the new profile a name and press Import.");
    EXPECT_EQ(saves_count_message(3),
              "3 saves to import. Select one, give the new profile a name and press Import.");
}

// The kind changes along with the text: a ready save gives a plain message with the next step, one
// with a reason gives a warning that ends with that reason.
TEST(StatusMessages, SelectingARowSaysWhetherItCanBeImported) {
    const StatusMessage ready = selection_message(save("A", ""));
    EXPECT_EQ(ready.text,
              "From card /cards/A.ps2. Give the new profile a name and press Import. Profiles "
              "there already are never changed.");
    EXPECT_EQ(ready.kind, StatusKind::plain);
    const StatusMessage grey = selection_message(save("B", "the card's FAT is damaged"));
    EXPECT_EQ(grey.text,
              "From card /cards/B.ps2. This one cannot be imported: the card's FAT is damaged.");
    EXPECT_EQ(grey.kind, StatusKind::warning);
}

// Only the kind of source decides, not the reason: a save that cannot be imported may still be
// deleted from a card, and a ready one in a save file may not. With no row selected the pointer is
// null and the button stays off.
TEST(ButtonRules, DeleteIsForSavesOnCardsAndInFolders) {
    struct Case {
        SourceKind kind;
        const char* reason;
        bool enabled;
    } cases[] = {{SourceKind::card_image, "", true},  {SourceKind::card_image, "old", true},
                 {SourceKind::folder_card, "", true}, {SourceKind::save_folder, "bad", true},
                 {SourceKind::save_file, "", false},  {SourceKind::save_file, "bad", false}};
    for (const Case& c : cases) {
        const Found f = save("A", c.reason, c.kind);
        EXPECT_EQ(delete_enabled(&f), c.enabled) << static_cast<int>(c.kind) << c.reason;
    }
    EXPECT_FALSE(delete_enabled(nullptr));
}

// All three conditions have to hold together, so each disabled case breaks just one of them. A
// name of blanks and tabs counts as no name, while "  Bob. " is accepted. The game folder fails
// when its path is empty, when it does not exist, and when it exists but is not a game folder, as
// with the temporary folder that merely contains one.
TEST(ButtonRules, ImportNeedsAReadySaveAGameFolderAndAName) {
    test::TempFolder temp;
    const std::filesystem::path game = temp / "game";
    test::make_game_folder(game);
    const Found ready = save("A", "");
    const Found grey = save("B", "old");
    struct Case {
        const Found* selected;
        std::filesystem::path game;
        const char* name;
        bool enabled;
    } cases[] = {{&ready, game, "Bob", true},
                 {&ready, game, "  Bob. ", true},
                 {&ready, game, "", false},
                 {&ready, game, " \t ", false},
                 {&grey, game, "Bob", false},
                 {nullptr, game, "Bob", false},
                 {&ready, {}, "Bob", false},
                 {&ready, temp.path(), "Bob", false},
                 {&ready, temp / "gone", "Bob", false}};
    for (const Case& c : cases)
        EXPECT_EQ(import_enabled(c.selected, c.game, c.name), c.enabled)
            << c.game << " '" << c.name << "'";
    // Export needs both its flag and a real game folder; either one missing turns it off.
    EXPECT_TRUE(export_enabled(game, true));
    EXPECT_FALSE(export_enabled(game, false));
    EXPECT_FALSE(export_enabled(temp.path(), true));
    EXPECT_FALSE(export_enabled({}, true));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
