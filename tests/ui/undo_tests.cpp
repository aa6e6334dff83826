// Undo beside the status line, driven as the user drives it: an export or a delete onto a card
// image, then Undo, read back through the status line, the rows and the files left on disk.
#include <gtest/gtest.h>

#include <functional>

#include "card/card_reader.h"
#include "sources/display_text.h"
#include "support/test_files.h"
#include "ui/window_over_cards.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

const std::int64_t saved_at = 1000000000;

// A game folder with the profile Bob, a card with a Europe save and a folder card with a USA
// save, both added to the window.
class UndoTest : public test_window::WindowOverCards {
  protected:
    UndoTest() {
        test::make_game_folder(game, {{"Bob", test::game_save(8), 1041292800}});
        write_europe_card(card, saved_at);
        original = test::read_file(card);
        write_usa_folder_card(folder_card);
        logic.set_game_folder(game);
        logic.add_sources({card, folder_card});
        view.selected_profile_name = "Bob";
    }
    void export_onto_card() {
        view.selected_profile_name = "Bob";
        view.export_answers.push_back(ExportChoice{ExportTarget::card_image_target, 3});
        view.chosen = {{card}};
        logic.export_selected();
    }

    fs::path card = temp / "Mcd001.ps2";
    fs::path folder_card = temp / "Mcd002";
    Bytes original;
};

TEST_F(UndoTest, AnExportOntoACardIsPutBackAndTheCardAsItWasKept) {
    export_onto_card();
    ASSERT_EQ(view.status().kind, StatusKind::success) << view.status().text;
    const Bytes exported = test::read_file(card);
    ASSERT_NE(exported, original);
    EXPECT_TRUE(view.undo_shown);
    EXPECT_TRUE(logic.undo_offered());

    logic.undo();
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_EQ(test::read_file(temp / "Mcd001.ps2.bak"), original);
    EXPECT_EQ(test::read_file(temp / "Mcd001.ps2.bak2"), exported);
    EXPECT_EQ(view.status().text,
              "Put back Mcd001.ps2 as it was before the export; the card as it was is "
              "Mcd001.ps2.bak2.");
    EXPECT_EQ(view.status().kind, StatusKind::success);
    EXPECT_FALSE(view.undo_shown);
    EXPECT_FALSE(logic.undo_offered());
    // The lists were read again: the card's rows show what it holds now.
    EXPECT_EQ(read_card(test::read_file(card)).size(), 1u);
    const std::vector<std::string> tail(view.events.end() - 3, view.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"rows",
                                              "status 2 saves to import. Select one, give the "
                                              "new profile a name and press Import.",
                                              "status " + view.status().text}));
    // Undo once only: pressed again, nothing happens.
    const std::size_t said = view.statuses.size();
    logic.undo();
    EXPECT_EQ(view.statuses.size(), said);
    EXPECT_EQ(test::read_file(card), original);
}

TEST_F(UndoTest, ADeleteFromACardIsPutBack) {
    ASSERT_TRUE(select(card));
    view.question_answers = {true};
    logic.delete_selected();
    ASSERT_TRUE(read_card(test::read_file(card)).empty());
    EXPECT_TRUE(view.undo_shown);
    logic.undo();
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_EQ(view.status().text,
              "Put back Mcd001.ps2 as it was before the delete; the card as it was is "
              "Mcd001.ps2.bak2.");
    EXPECT_FALSE(view.undo_shown);
}

TEST_F(UndoTest, TheNextActionTakesUndoAway) {
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"refresh", [this] { logic.refresh(); }},
        {"a row selected", [this] { logic.row_selected(); }},
        {"an added item", [this] { logic.add_sources({temp / "nothing.ps2"}); }},
        {"an export",
         [this] {
             view.export_answers = {std::nullopt};  // cancelled in its dialog
             logic.export_selected();
         }},
        {"a delete",
         [this] {
             view.question_answers = {false};  // cancelled at its question
             logic.delete_selected();
         }},
    };
    for (const auto& [name, action] : actions) {
        test::write_file(card, original);
        export_onto_card();
        ASSERT_TRUE(view.undo_shown) << name << ": " << view.status().text;
        ASSERT_TRUE(select(card)) << name;
        action();
        EXPECT_FALSE(view.undo_shown) << name;
        EXPECT_FALSE(logic.undo_offered()) << name;
        const Bytes now = test::read_file(card);
        logic.undo();
        EXPECT_EQ(test::read_file(card), now) << name;
    }
}

TEST_F(UndoTest, WhilePcsx2RunsUndoAsksAndACancelKeepsTheOffer) {
    export_onto_card();
    const Bytes exported = test::read_file(card);
    pcsx2_running = true;
    view.question_answers = {false, true};
    logic.undo();
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].instruction, "Put back Mcd001.ps2.bak?");
    EXPECT_EQ(view.questions[0].action, "Put back");
    EXPECT_NE(view.questions[0].content.find("PCSX2 is running."), std::string::npos);
    EXPECT_EQ(test::read_file(card), exported);
    EXPECT_TRUE(view.undo_shown);
    logic.undo();
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_FALSE(view.undo_shown);
}

TEST_F(UndoTest, ACopyGoneMeanwhileIsRefusedAndNothingChanges) {
    export_onto_card();
    const Bytes exported = test::read_file(card);
    fs::remove(temp / "Mcd001.ps2.bak");
    logic.undo();
    EXPECT_EQ(view.status().text,
              "Not restored: there is no copy " + (temp / "Mcd001.ps2.bak").string() + ".");
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(test::read_file(card), exported);
    EXPECT_FALSE(view.undo_shown);
}

TEST_F(UndoTest, AFolderCardsSaveIsInTheRecycleBinWhichCanRestoreItAndNoUndoIsOffered) {
    ASSERT_TRUE(select(folder_card));
    view.question_answers = {true};
    logic.delete_selected();
    EXPECT_EQ(view.status().text,
              "Deleted USA save (BASLUS-29174NR2) from Mcd002; its folder is in the Recycle Bin, "
              "which can restore it.");
    EXPECT_FALSE(view.undo_shown);
    EXPECT_FALSE(logic.undo_offered());
}

// The save row's menu: the earlier copies of a card image's card, listed newest first, one put
// back, one moved to the Recycle Bin (the dialog comes back without it); Show in folder.
TEST_F(UndoTest, TheRowMenuListsTheCardsCopiesAndPutsOneBack) {
    ASSERT_TRUE(select(folder_card));
    EXPECT_FALSE(logic.row_menu().copies);
    EXPECT_TRUE(logic.row_menu().show_in_folder);
    logic.show_in_folder();
    ASSERT_EQ(view.shown_in_folder.size(), 1u);
    EXPECT_EQ(view.shown_in_folder[0], folder_card / "BASLUS-29174NR2");

    ASSERT_TRUE(select(card));
    EXPECT_TRUE(logic.row_menu().copies);
    logic.show_copies();
    EXPECT_EQ(view.status().text, "Mcd001.ps2 has no earlier copies.");
    EXPECT_TRUE(view.copies_dialogs.empty());

    const Bytes older = test::card_with(
        {SaveFolder{"BASLUS-29174NR2", saved_at, {{"BASLUS-29174NR2", test::game_save(4)}}}});
    test::write_file(temp / "Mcd001.ps2.bak", older);
    test::set_mtime(temp / "Mcd001.ps2.bak", 1700000000);
    test::write_file(temp / "Mcd001.ps2.bak2", original);
    test::set_mtime(temp / "Mcd001.ps2.bak2", 1700003600);
    ASSERT_TRUE(select(card));
    // The newer copy to the Recycle Bin, then the dialog again, where the older is put back.
    view.copies_answers = {CopiesAnswer{CopiesAnswer::Action::recycle, 0},
                           CopiesAnswer{CopiesAnswer::Action::put_back, 0}};
    logic.show_copies();
    ASSERT_EQ(view.copies_dialogs.size(), 2u);
    const CopiesRequest& first = view.copies_dialogs[0];
    EXPECT_EQ(first.instruction, "Earlier copies of Mcd001.ps2");
    ASSERT_EQ(first.copies.size(), 2u);
    EXPECT_EQ(first.copies[0], "Mcd001.ps2.bak2, " + format_saved_time(1700003600) + ", " +
                                   std::to_string(original.size() / 1024) +
                                   " KB\nEurope save (BESLES-58246NR2), saved " +
                                   format_saved_time(saved_at));
    EXPECT_EQ(first.copies[1], "Mcd001.ps2.bak, " + format_saved_time(1700000000) + ", " +
                                   std::to_string(older.size() / 1024) +
                                   " KB\nUSA save (BASLUS-29174NR2), saved " +
                                   format_saved_time(saved_at));
    EXPECT_EQ(first.content.rfind("Newest first: 2 copies, ", 0), 0u);
    ASSERT_EQ(view.copies_dialogs[1].copies.size(), 1u);
    EXPECT_EQ(test::read_file(card), older);
    EXPECT_EQ(view.status().text,
              "Put back Mcd001.ps2 from Mcd001.ps2.bak; the card as it was is Mcd001.ps2.bak2.");
    EXPECT_EQ(test::read_file(temp / "Mcd001.ps2.bak2"), original);

    // Closed without a choice: nothing changes.
    ASSERT_TRUE(select(card));
    const std::size_t said = view.statuses.size();
    view.copies_answers = {std::nullopt};
    logic.show_copies();
    EXPECT_EQ(view.copies_dialogs.size(), 3u);
    EXPECT_EQ(view.statuses.size(), said);
    EXPECT_EQ(test::read_file(card), older);
}

// A card that cannot be read has no row to open its copies from: added, it is said to be damaged
// and, where it has earlier copies, the window offers them. Cancel leaves it as it is; the copies
// dialog puts one back in its place, the broken card kept as one more.
TEST_F(UndoTest, ABrokenCardAddedOffersItsEarlierCopies) {
    const std::filesystem::path broken = temp / "Mcd003.ps2";
    // Its root directory's "." entry renamed.
    Bytes damaged = original;
    damaged.at(41 * 1024 + 0x40) = 'x';
    test::write_file(broken, damaged);
    logic.add_sources({temp / "nothing.txt", broken});  // the first without a save is explained
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.status().text, "nothing.txt: cannot be read.");

    test::write_file(temp / "Mcd003.ps2.bak", original);
    view.question_answers = {false};
    logic.add_sources({broken});
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].instruction, "Put back an earlier copy of Mcd003.ps2?");
    EXPECT_EQ(view.questions[0].content,
              "Mcd003.ps2 cannot be read as it is: the card's root directory is damaged. It has 1 "
              "earlier "
              "copy; the one you choose takes its place, and the card as it is now is kept as one "
              "more copy.");
    EXPECT_EQ(view.questions[0].action, "Earlier copies...");
    EXPECT_TRUE(view.copies_dialogs.empty());
    EXPECT_EQ(test::read_file(broken), damaged);

    view.question_answers = {true};
    view.copies_answers = {CopiesAnswer{CopiesAnswer::Action::put_back, 0}};
    logic.add_sources({broken});
    ASSERT_EQ(view.copies_dialogs.size(), 1u);
    EXPECT_EQ(view.copies_dialogs[0].instruction, "Earlier copies of Mcd003.ps2");
    EXPECT_EQ(test::read_file(broken), original);
    EXPECT_EQ(test::read_file(temp / "Mcd003.ps2.bak2"), damaged);
    EXPECT_EQ(view.status().text,
              "Put back Mcd003.ps2 from Mcd003.ps2.bak; the card as it was is Mcd003.ps2.bak2.");
    // Mended, it is among the sources, its save listed.
    EXPECT_TRUE(select(broken));

    // Named on the command line, such a card is asked of once the window is on the screen.
    const std::filesystem::path named = temp / "Mcd004.ps2";
    test::write_file(named, damaged);
    test::write_file(temp / "Mcd004.ps2.bak", original);
    view.question_answers = {false};
    const std::size_t asked = view.questions.size();
    logic.start({{named}, game});
    EXPECT_EQ(view.questions.size(), asked);
    logic.shown();
    ASSERT_EQ(view.questions.size(), asked + 1);
    EXPECT_EQ(view.questions.back().instruction, "Put back an earlier copy of Mcd004.ps2?");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
