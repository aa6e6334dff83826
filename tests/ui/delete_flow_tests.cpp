// Delete from card... in the window, driven as the user drives it (a row selected, Delete
// pressed, the confirmation answered) and read back through what the user sees and the files
// left on the disk.
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/delete_found.h"
#include "formats/psu.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "ui/recording_view.h"
#include "ui/window_logic.h"
#include "ui/window_over_cards.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

const std::string pcsx2_paragraph =
    "PCSX2 is running. If this card is inserted in it, close PCSX2 (or eject the card) first: "
    "while it has the card it may write its own copy over the change.";
const std::int64_t saved_at = 1000000000;

// A card with a Europe save, a folder card with a USA save and a .psu file with a Korean one,
// all added to the window; the desktop's trash in the test's own folder.
class DeleteFlowTest : public test_window::WindowOverCards {
  protected:
    DeleteFlowTest() {
        test::make_game_folder(game);
        write_europe_card(card, saved_at);
        test::set_mtime(write_usa_folder_card(folder_card), saved_at);
        test::write_file(
            psu, write_psu(OutSave{
                     "BKSLPM-64410NR2", saved_at, {{"BKSLPM-64410NR2", test::game_save(7)}}}));
        logic.set_game_folder(game);
        logic.add_sources({card, folder_card, psu});
    }

    // Selects the row of the save from this source and tells the logic, as a click does; false
    // when there is none.
    bool select(const fs::path& source) {
        if (!WindowOverCards::select(source)) return false;
        logic.update_buttons();
        return true;
    }

    fs::path card = temp / "Mcd001.ps2";
    fs::path folder_card = temp / "Mcd002";
    fs::path psu = temp / "korea.psu";
};

TEST_F(DeleteFlowTest, OffACardWithItsBackupAfterTheConfirmation) {
    ASSERT_TRUE(select(card));
    const Bytes before = test::read_file(card);
    const std::size_t rows = view.rows.size();
    view.question_answers = {true};
    logic.delete_selected();

    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].instruction, "Delete this save from the card?");
    EXPECT_EQ(view.questions[0].action, "Delete");
    EXPECT_EQ(view.questions[0].content,
              "Europe save (BESLES-58246NR2), saved " + format_saved_time(saved_at) +
                  ", in card Mcd001.ps2.\n\nIt is taken off the card. The card's copy as it was "
                  "is kept beside it (Mcd001.ps2.bak).");
    EXPECT_FALSE(find_save_in(card, "BESLES-58246NR2").has_value());
    EXPECT_EQ(test::read_file(temp / "Mcd001.ps2.bak"), before);
    EXPECT_EQ(view.rows.size(), rows - 1);
    EXPECT_EQ(view.status().text,
              "Deleted Europe save (BESLES-58246NR2) from Mcd001.ps2; the card's copy as it was "
              "is Mcd001.ps2.bak.");
    EXPECT_EQ(view.status().kind, StatusKind::success);
    EXPECT_FALSE(view.busy);
    EXPECT_FALSE(view.nested_busy);
}

TEST_F(DeleteFlowTest, TheQuestionNamesTheBackupTheChangeWillMakeAndWarnsOfPcsx2) {
    test::write_text(temp / "Mcd001.ps2.bak", "an older backup");
    pcsx2_running = true;
    ASSERT_TRUE(select(card));
    const std::size_t statuses = view.statuses.size();
    const int spells = view.busy_spells;
    view.question_answers = {false};  // Cancel
    logic.delete_selected();
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_NE(view.questions[0].content.find("(Mcd001.ps2.bak2)."), std::string::npos)
        << view.questions[0].content;
    EXPECT_EQ(
        view.questions[0].content.substr(view.questions[0].content.size() - pcsx2_paragraph.size()),
        pcsx2_paragraph);
    EXPECT_TRUE(find_save_in(card, "BESLES-58246NR2").has_value());
    EXPECT_FALSE(fs::exists(temp / "Mcd001.ps2.bak2"));
    EXPECT_EQ(view.statuses.size(), statuses);  // Cancel says nothing
    EXPECT_EQ(view.busy_spells, spells);        // and does nothing
}

// A card linked into another folder is changed where it lies: its backup goes there, and the
// question names that one.
TEST_F(DeleteFlowTest, ALinkedCardsQuestionNamesTheBackupBesideTheCardItself) {
    fs::create_directories(temp / "cards");
    const fs::path real = temp / "cards" / "Mcd009.ps2";
    fs::copy_file(card, real);
    test::write_text(temp / "cards" / "Mcd009.ps2.bak", "older");
    const fs::path link = temp / "Mcd009.ps2";
    std::error_code linked;
    fs::create_symlink(real, link, linked);
    if (linked || !fs::is_symlink(link)) GTEST_SKIP() << "no symbolic link can be made here";
    logic.add_sources({link});
    ASSERT_TRUE(select(link));
    view.question_answers = {false};
    logic.delete_selected();
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_NE(view.questions[0].content.find("(Mcd009.ps2.bak2)."), std::string::npos)
        << view.questions[0].content;
}

TEST_F(DeleteFlowTest, AFolderCardsSaveGoesToTheRecycleBinAndNeverMentionsPcsx2) {
    pcsx2_running = true;
    ASSERT_TRUE(select(folder_card));
    view.question_answers = {true};
    logic.delete_selected();
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].content,
              "USA save (BASLUS-29174NR2), saved " + format_saved_time(saved_at) +
                  ", in folder card Mcd002.\n\nIts folder goes to the Recycle Bin, where it can "
                  "be had back from.");
    EXPECT_FALSE(fs::exists(folder_card / "BASLUS-29174NR2"));
    EXPECT_EQ(view.status().text,
              "Deleted USA save (BASLUS-29174NR2) from Mcd002; its folder is in the Recycle Bin, "
              "which can restore it.");
    EXPECT_EQ(view.status().kind, StatusKind::success);
}

TEST_F(DeleteFlowTest, ASaveFileIsLeftAloneWhateverStartsIt) {
    ASSERT_TRUE(select(psu));
    EXPECT_FALSE(view.delete_enabled);
    const std::size_t statuses = view.statuses.size();
    logic.delete_selected();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.statuses.size(), statuses);
    EXPECT_TRUE(fs::exists(psu));
}

TEST_F(DeleteFlowTest, AReadOnlyCardIsRefusedBeforeAnythingIsAsked) {
    ASSERT_TRUE(select(card));
    const Bytes before = test::read_file(card);
    const fs::perms writable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(card, writable, fs::perm_options::remove);
    view.question_answers = {true};
    logic.delete_selected();
    fs::permissions(card, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.status().text, "Not deleted: Mcd001.ps2 is read-only (nothing was changed).");
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(temp / "Mcd001.ps2.bak"));
}

TEST_F(DeleteFlowTest, AFailedDeleteIsSaidInItsOwnSentenceAndTheListStays) {
    ASSERT_TRUE(select(card));
    // The card changes under the window: the save is gone from it before Delete is answered.
    test::write_file(card, test::card_with({}));
    const std::vector<SaveRow> rows = view.rows;
    view.question_answers = {true};
    logic.delete_selected();
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(view.status().text.rfind("Not deleted: ", 0), 0u) << view.status().text;
    EXPECT_EQ(view.rows.size(), rows.size());
    EXPECT_FALSE(fs::exists(temp / "Mcd001.ps2.bak"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
