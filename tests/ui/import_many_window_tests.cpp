// Several saves imported from the window at once, driven as the user drives it: rows selected,
// the names changed in place in the dialog, Cancel and Import all, then Undo, read back through
// the button, the dialog's rows, the status line and the game folder on disk.
#include <gtest/gtest.h>

#include <map>

#include "sources/display_text.h"
#include "support/test_files.h"
#include "ui/window_over_cards.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t jan5 = 1041800040;  // 2003-01-05 20:54 UTC

// Every file below the folder with its bytes and time, to compare a folder before and after.
std::map<std::string, std::pair<Bytes, fs::file_time_type>> tree(const fs::path& folder) {
    std::map<std::string, std::pair<Bytes, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        files[name] = {
            entry.is_regular_file() ? test::read_file(entry.path()) : Bytes{},
            entry.is_regular_file() ? fs::last_write_time(entry.path()) : fs::file_time_type{}};
    }
    return files;
}

// A game folder with the profile Bob, and a card of three ready saves (USA, Europe, which Bob
// has, and Korea without a time) and a damaged one, added to the window.
class ImportManyWindowTest : public test_window::WindowOverCards {
  protected:
    ImportManyWindowTest() {
        test::make_game_folder(game, {{"Bob", test::game_save(2), 1041292800}});
        test::write_file(card,
                         test::card_with({
                             {"BASLUS-29174NR2", jan5, {{"BASLUS-29174NR2", test::game_save(1)}}},
                             {"BESLES-58246NR2", jan5, {{"BESLES-58246NR2", test::game_save(2)}}},
                             {"BISLPM-69023NR2", jan5, {{"BISLPM-69023NR2", Bytes(7000, 1)}}},
                             {"BKSLPM-64410NR2", 0, {{"BKSLPM-64410NR2", test::game_save(3)}}},
                         }));
        logic.set_game_folder(game);
        logic.add_sources({card});
        before = tree(game);
    }
    // The three ready rows selected, as Ctrl and clicks select them.
    void select_ready_rows() {
        view.select_rows({0, 1, 2});
        logic.row_selected();
        logic.update_buttons();
    }

    fs::path card = temp / "Mcd001.ps2";
    std::map<std::string, std::pair<Bytes, fs::file_time_type>> before;
};

TEST_F(ImportManyWindowTest, TheButtonSaysHowManyAndTheStatusLineWhatToDo) {
    ASSERT_EQ(view.rows.size(), 4u);
    view.select_rows({0});
    logic.update_buttons();
    EXPECT_EQ(view.import_text, "Import as new profile");
    EXPECT_FALSE(view.import_enabled);  // one save, and no name typed
    select_ready_rows();
    EXPECT_EQ(view.import_text, "Import 3 saves...");
    EXPECT_TRUE(view.import_enabled);
    EXPECT_EQ(view.status().text,
              "3 saves selected: press Import to see the name each new profile gets, and make "
              "them.");
    // The damaged row among them counts for nothing.
    view.select_rows({0, 3});
    logic.update_buttons();
    EXPECT_EQ(view.import_text, "Import as new profile");
}

TEST_F(ImportManyWindowTest, NamesChangedInPlaceARefusedOneThenImportAllAndUndo) {
    select_ready_rows();
    view.import_names_answers.push_back([](ImportNames& names) {
        EXPECT_EQ(names.row(0).name, "US 2003-01-05");
        EXPECT_EQ(names.row(1).check, "The profile Bob has this save.");
        EXPECT_FALSE(names.row(1).editable);
        EXPECT_EQ(names.row(2).name, "KR undated");
        EXPECT_TRUE(names.all_accepted());
        // Typed letter by letter: each keystroke checked.
        names.set_name(0, "c");
        names.set_name(0, "co");
        names.set_name(0, "con");
        EXPECT_EQ(names.row(0).check, "Windows keeps that name for itself.");
        EXPECT_FALSE(names.all_accepted());
        names.set_name(0, "Ann");
        names.set_name(2, "ann");
        EXPECT_EQ(names.row(0).check, "Another save of this import has that name.");
        EXPECT_EQ(names.row(2).check, "Another save of this import has that name.");
        names.set_name(2, "Kim.");
        EXPECT_EQ(names.row(0).check, "OK");
        EXPECT_TRUE(names.all_accepted());
        return true;
    });
    logic.import_selected();
    ASSERT_EQ(view.import_names_dialogs.size(), 1u);
    EXPECT_EQ(view.import_names_dialogs[0][0].save,
              "USA save (BASLUS-29174NR2), saved " + format_saved_time(jan5));
    EXPECT_EQ(view.status().text, "Made 2 profiles; 1 save was a profile already.");
    EXPECT_EQ(view.status().kind, StatusKind::success);
    EXPECT_EQ(view.profiles, (std::vector<std::string>{"Ann", "Bob", "Kim"}));
    EXPECT_EQ(test::read_file(game / "saves" / "Ann" / "save.dat"), test::game_save(1));
    EXPECT_EQ(test::read_file(game / "saves" / "Kim" / "save.dat"), test::game_save(3));
    EXPECT_TRUE(view.undo_shown);

    // One Undo takes the whole import back: the game folder is as it was, byte for byte.
    logic.undo();
    EXPECT_EQ(view.status().text,
              "Took back the 2 profiles the import made: in the Recycle Bin, as the import found "
              "the game.");
    EXPECT_EQ(view.status().kind, StatusKind::success);
    EXPECT_FALSE(view.undo_shown);
    EXPECT_EQ(view.profiles, (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(tree(game), before);
}

TEST_F(ImportManyWindowTest, CancelMakesNothing) {
    select_ready_rows();
    view.import_names_answers.push_back([](ImportNames& names) {
        names.set_name(0, "Ann");
        return false;
    });
    logic.import_selected();
    EXPECT_EQ(tree(game), before);
    EXPECT_FALSE(view.undo_shown);
}

TEST_F(ImportManyWindowTest, EnterImportsTheSelectedSavesAsTheButtonDoes) {
    select_ready_rows();
    view.import_names_answers.push_back([](ImportNames&) { return true; });
    logic.enter_pressed();
    EXPECT_EQ(view.status().text, "Made 2 profiles; 1 save was a profile already.");
    EXPECT_TRUE(fs::exists(game / "saves" / "US 2003-01-05" / "save.dat"));
}

TEST_F(ImportManyWindowTest, AnImportOfOneSaveIsUndoneToo) {
    view.select_rows({0});
    view.name = "Ann";
    logic.import_selected();
    ASSERT_EQ(view.status().kind, StatusKind::success) << view.status().text;
    EXPECT_TRUE(view.undo_shown);
    logic.undo();
    EXPECT_EQ(view.status().text,
              "Took back the profile Ann: in the Recycle Bin, as the import found the game.");
    EXPECT_EQ(tree(game), before);
}

TEST_F(ImportManyWindowTest, UndoTakesAwayTheProfilesFolderTheImportMade) {
    // A game without profiles yet: the import makes its profiles folder, the undo takes it away.
    fs::remove_all(game / "saves");
    logic.refresh();
    const auto without_profiles = tree(game);
    for (const bool many : {true, false}) {
        SCOPED_TRACE(many ? "many" : "one");
        if (many) {
            select_ready_rows();
            view.import_names_answers.push_back([](ImportNames&) { return true; });
        } else {
            view.select_rows({0});
            view.name = "Ann";
        }
        logic.import_selected();
        ASSERT_TRUE(fs::exists(game / "saves"));
        logic.undo();
        EXPECT_EQ(view.status().kind, StatusKind::success) << view.status().text;
        EXPECT_EQ(tree(game), without_profiles);
        EXPECT_FALSE(fs::exists(game / "saves"));
    }
}

TEST_F(ImportManyWindowTest, AProfileChangedSinceTheImportIsNeverTakenBack) {
    select_ready_rows();
    view.import_names_answers.push_back([](ImportNames&) { return true; });
    logic.import_selected();
    // The game saved into one of them meanwhile.
    test::write_file(game / "saves" / "KR undated" / "save.dat", test::game_save(6));
    logic.undo();
    EXPECT_EQ(view.status().text,
              "Not undone: the profile KR undated has changed since it was made.");
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_FALSE(view.undo_shown);
    EXPECT_TRUE(fs::exists(game / "saves" / "US 2003-01-05" / "save.dat"));
    EXPECT_EQ(test::read_file(game / "saves" / "KR undated" / "save.dat"), test::game_save(6));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
