// Several profiles exported from the window at once, driven as the user drives it: profiles
// selected, the dialog's disc and format, the folder picked, and what the status line and the
// folder then show; a file there that holds another save is left as it was.
#include <gtest/gtest.h>

#include "os/text.h"
#include "support/test_files.h"
#include "ui/window_over_cards.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

class ExportManyWindowTest : public test_window::WindowOverCards {
  protected:
    ExportManyWindowTest() {
        test::make_game_folder(
            game,
            {{"Ann", test::game_save(1)}, {"Bob", test::game_save(2)}, {"Cy", test::game_save(3)}});
        fs::create_directories(out);
        logic.set_game_folder(game);
    }
    void select(const std::vector<std::string>& names) {
        view.selected_profile_names = names;
        logic.update_export_button();
    }
    fs::path out = temp / "out";
};

TEST_F(ExportManyWindowTest, TheButtonSaysHowMany) {
    select({"Ann"});
    EXPECT_EQ(view.export_text, "Export to a card or file...");
    EXPECT_FALSE(view.export_enabled);  // one of the list's names alone is no selection here
    view.selected_profile_names.clear();
    view.selected_profile_name = "Ann";
    logic.update_export_button();
    EXPECT_TRUE(view.export_enabled);
    select({"Ann", "Cy"});
    EXPECT_EQ(view.export_text, "Export 2 profiles...");
    EXPECT_TRUE(view.export_enabled);
}

TEST_F(ExportManyWindowTest, EachAFileInTheFolderPickedAndOneThereLeftAsItWas) {
    test::write_text(out / "Cy.max", "another program's file");
    select({"Ann", "Bob", "Cy"});
    view.export_many_answers.push_back(ExportManyChoice{1, 1});  // Europe, .max
    view.chosen = {{out}};
    logic.export_selected();
    ASSERT_EQ(view.export_many_dialogs.size(), 1u);
    EXPECT_EQ(view.export_many_dialogs[0], (std::pair<std::size_t, int>{3, 0}));
    ASSERT_EQ(view.picks.size(), 1u);
    EXPECT_EQ(view.picks[0].title, "The folder to put the profiles' save files in");
    EXPECT_TRUE(fs::exists(out / "Ann.max"));
    EXPECT_TRUE(fs::exists(out / "Bob.max"));
    EXPECT_EQ(test::read_file(out / "Cy.max"), test::text_bytes("another program's file"));
    EXPECT_EQ(view.status().text, "Exported 2 profiles; 1 could not be exported (Cy: " +
                                      utf8_from_path(out / "Cy.max") + " holds another save).");
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(logic.last_export_disc(), 1);
}

TEST_F(ExportManyWindowTest, ACancelAnywhereWritesNothing) {
    select({"Ann", "Bob"});
    view.export_many_answers.push_back(std::nullopt);
    logic.export_selected();
    view.export_many_answers.push_back(ExportManyChoice{0, 0});
    view.chosen = {{}};
    logic.export_selected();
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_EQ(view.picks.size(), 1u);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
