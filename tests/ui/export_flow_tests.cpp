// The export from the window, driven as the user drives it (a profile selected, Export
// pressed, the dialog, the picker and the questions answered) and read back through what the
// user sees and the files left on the disk.
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/delete_found.h"
#include "card/card_reader.h"
#include "os/faults.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "ui/export_flow.h"
#include "ui/recording_view.h"
#include "ui/window_logic.h"
#include "ui/window_over_cards.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

const std::int64_t card_save_time = 1000000000;

const std::string pcsx2_paragraph =
    "PCSX2 is running. If this card is inserted in it, close PCSX2 (or eject the card) first: "
    "while it has the card it may write its own copy over the change.";

// A game folder with the profile Bob (and one without a save), a card with a Europe save, an
// empty card, a folder card with a USA save folder, and the desktop's trash kept in the test's
// own folder.
class ExportFlowTest : public test_window::WindowOverCards {
  protected:
    ExportFlowTest() {
        test::make_game_folder(game, {{"Bob", test::game_save(8), 1041292800}});
        fs::create_directories(game / "saves" / "Empty");
        write_europe_card(card, card_save_time);
        test::write_file(empty_card, test::card_with({}));
        write_usa_folder_card(folder_card);
        logic.set_game_folder(game);
        view.selected_profile_name = "Bob";
    }

    // One export as the user makes it: the dialog answered with this target and disc.
    void export_to(ExportTarget target, int disc) {
        view.export_answers.push_back(ExportChoice{target, disc});
        logic.export_selected();
    }

    std::vector<std::string> folders_on(const fs::path& image) {
        std::vector<std::string> names;
        for (const SaveFolder& f : read_card(test::read_file(image)))
            names.push_back(f.name);
        return names;
    }

    fs::path card = temp / "Mcd001.ps2";
    fs::path empty_card = temp / "Mcd002.ps2";
    fs::path folder_card = temp / "Mcd003";
};

TEST_F(ExportFlowTest, OverTheSaveOnACardAfterItsQuestion) {
    const Bytes before = test::read_file(card);
    view.chosen = {{card}};
    view.question_answers = {true};
    export_to(ExportTarget::card_image_target, 1);

    ASSERT_EQ(view.picks.size(), 1u);
    EXPECT_EQ(view.picks[0].title, "The memory card image to write the save on");
    EXPECT_FALSE(view.picks[0].folders);
    EXPECT_FALSE(view.picks[0].many);
    ASSERT_EQ(view.picks[0].types.size(), 2u);
    EXPECT_EQ(view.picks[0].types[0].name, "Memory card images");
    EXPECT_EQ(view.picks[0].types[0].pattern, "*.ps2;*.mcd;*.mc2;*.bin;*.vmc;*.vm2");
    EXPECT_EQ(view.picks[0].types[1].pattern, "*.*");
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].instruction, "The card has a save for this disc already");
    EXPECT_EQ(view.questions[0].content,
              "In BESLES-58246NR2, saved " + format_saved_time(card_save_time) +
                  ".\n\nWrite the profile Bob's save over it? The card's copy as it was is kept "
                  "beside it (Mcd001.ps2.bak).");
    EXPECT_EQ(view.questions[0].action, "Write over it");

    EXPECT_EQ(test::read_file(temp / "Mcd001.ps2.bak"), before);
    EXPECT_EQ(folders_on(card), (std::vector<std::string>{"BESLES-58246NR2"}));
    EXPECT_NE(test::read_file(card), before);
    EXPECT_EQ(view.status().text,
              "Exported Bob for Europe v1.00 and v2.00 (SLES-58246) to Mcd001.ps2. The card's "
              "copy as it was is Mcd001.ps2.bak.");
    EXPECT_EQ(view.status().kind, StatusKind::success);
    // Asked first, then written with the window busy, then the saves read again (busy too),
    // then said, in place of what the refresh said.
    EXPECT_EQ(
        view.events,
        (std::vector<std::string>{
            "export dialog", "pick The memory card image to write the save on",
            "ask The card has a save for this disc already", "busy", "idle", "busy", "idle", "rows",
            "status No save to import yet. Add a memory card or a save file, or drop it "
            "on this window.",
            "status " + view.status().text, "undo shown"}));
    EXPECT_FALSE(view.nested_busy);
    EXPECT_FALSE(view.busy);
}

TEST_F(ExportFlowTest, EveryWayOutBeforeTheExportWritesNothingAndSaysNothing) {
    const Bytes before = test::read_file(card);
    // Each way out answered as the user leaves: a picker with nothing chosen, a question with
    // Cancel, a dialog closed.
    const std::vector<fs::path> nothing;
    struct Case {
        const char* what;
        std::optional<ExportChoice> choice;
        std::deque<std::vector<fs::path>> chosen;
        std::deque<bool> answers;
        std::deque<std::optional<SaveFileAnswer>> saved_as;
        std::size_t questions;
    } cases[] = {
        {"the export dialog cancelled", std::nullopt, {}, {}, {}, 0},
        {"the card picker cancelled",
         ExportChoice{ExportTarget::card_image_target, 1},
         {nothing},
         {},
         {},
         0},
        {"the card's question cancelled",
         ExportChoice{ExportTarget::card_image_target, 1},
         {{card}},
         {false},
         {},
         1},
        {"the folder picker cancelled",
         ExportChoice{ExportTarget::folder_target, 0},
         {nothing},
         {},
         {},
         0},
        {"the folder's question cancelled",
         ExportChoice{ExportTarget::folder_target, 0},
         {{folder_card}},
         {false},
         {},
         1},
        {"the save dialog cancelled",
         ExportChoice{ExportTarget::save_file_target, 0},
         {},
         {},
         {std::nullopt},
         0},
    };
    for (const Case& c : cases) {
        view.statuses.clear();
        view.questions.clear();
        view.chosen = c.chosen;
        view.question_answers = c.answers;
        view.save_answers = c.saved_as;
        view.export_answers = {c.choice};
        logic.export_selected();
        EXPECT_TRUE(view.statuses.empty()) << c.what;
        EXPECT_EQ(view.questions.size(), c.questions) << c.what;
        EXPECT_EQ(view.busy_spells, 0) << c.what;
    }
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(temp / "Mcd001.ps2.bak"));
    EXPECT_EQ(test::read_file(folder_card / "BASLUS-29174NR2" / "BASLUS-29174NR2"),
              test::game_save(5));
    EXPECT_EQ(view.save_requests.size(), 1u);
}

TEST_F(ExportFlowTest, TheDiscChosenLastIsPreselectedNextEvenWhenThePickerWasCancelled) {
    view.export_answers = {std::nullopt};  // cancelled at once
    logic.export_selected();               // the first export of a run starts on USA
    ASSERT_EQ(view.export_dialogs.size(), 1u);
    EXPECT_EQ(view.export_dialogs[0].profile, "Bob");
    EXPECT_EQ(view.export_dialogs[0].disc, 0);

    view.chosen = {{}};  // the picker is cancelled
    export_to(ExportTarget::folder_target, 3);
    view.export_answers.push_back(std::nullopt);
    logic.export_selected();
    ASSERT_EQ(view.export_dialogs.size(), 3u);
    EXPECT_EQ(view.export_dialogs[2].disc, 3);
    EXPECT_EQ(logic.last_export_disc(), 3);
}

TEST_F(ExportFlowTest, TheCardQuestionFollowsThePcsx2AndTheSaveOnTheCard) {
    test::write_text(temp / "Mcd001.ps2.bak", "an older backup");
    struct Case {
        const char* what;
        fs::path target;
        int disc;
        bool pcsx2;
        std::optional<std::string> instruction;
        std::string content;
        std::string action;
    } cases[] = {
        {"a save there, PCSX2 running", card, 1, true, "The card has a save for this disc already",
         "In BESLES-58246NR2, saved " + format_saved_time(card_save_time) +
             ".\n\nWrite the profile Bob's save over it? The card's copy as it was is kept "
             "beside it (Mcd001.ps2.bak2).\n\n" +
             pcsx2_paragraph,
         "Write over it"},
        {"no save there, PCSX2 running", empty_card, 1, true, "PCSX2 is running", pcsx2_paragraph,
         "Write anyway"},
        {"no save there, PCSX2 not running", empty_card, 1, false, std::nullopt, "", ""},
        {"the card's save of another disc", card, 0, false, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        pcsx2_running = c.pcsx2;
        view.questions.clear();
        view.chosen = {{c.target}};
        view.question_answers = {false};
        export_to(ExportTarget::card_image_target, c.disc);
        if (!c.instruction) {
            EXPECT_TRUE(view.questions.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(view.questions.size(), 1u) << c.what;
        EXPECT_EQ(view.questions[0].instruction, *c.instruction) << c.what;
        EXPECT_EQ(view.questions[0].content, c.content) << c.what;
        EXPECT_EQ(view.questions[0].action, c.action) << c.what;
    }
}

TEST_F(ExportFlowTest, AFileThatIsNoCardIsRefusedBeforeAnyQuestion) {
    const fs::path psu = temp / "bob.psu";
    test::write_text(psu, "a save file, not a card");
    pcsx2_running = true;
    view.chosen = {{psu}};
    export_to(ExportTarget::card_image_target, 0);
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.status().text,
              "bob.psu is not a PS2 memory card image (a formatted .ps2 or .mcd).");
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(test::read_file(psu), test::text_bytes("a save file, not a card"));
}

TEST_F(ExportFlowTest, IntoAFolderCardAskingOnlyWhenTheSavesFolderIsThere) {
    view.chosen = {{folder_card}};
    view.question_answers = {true};
    export_to(ExportTarget::folder_target, 0);
    ASSERT_EQ(view.picks.size(), 1u);
    EXPECT_EQ(view.picks[0].title, "The folder card (or folder) to put the save's folder in");
    EXPECT_TRUE(view.picks[0].folders);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].instruction, "There is a save for this disc there already");
    EXPECT_EQ(test::read_file(folder_card / "BASLUS-29174NR2" / "BASLUS-29174NR2"),
              test::game_save(8));
    EXPECT_EQ(view.status().text,
              "Exported Bob for USA (SLUS-29174) to Mcd003. The save that was there is in the "
              "Recycle Bin, which can restore it.");
    EXPECT_EQ(view.status().kind, StatusKind::success);

    // Another disc's folder is not there: no question.
    view.questions.clear();
    view.chosen = {{folder_card}};
    export_to(ExportTarget::folder_target, 3);
    EXPECT_TRUE(view.questions.empty());
    EXPECT_TRUE(fs::exists(folder_card / "BKSLPM-64410NR2" / "BKSLPM-64410NR2"));
}

// The same save exported again: the card and the folder card are left as they are, no copy is
// made, and no question about the save there is asked, even with PCSX2 running.
TEST_F(ExportFlowTest, AnExportThatWouldChangeNothingAsksNothingAndWritesNothing) {
    const struct {
        ExportTarget target;
        fs::path where;
    } cases[] = {{ExportTarget::card_image_target, empty_card},
                 {ExportTarget::folder_target, folder_card}};
    for (const auto& c : cases) {
        view.chosen = {{c.where}};
        export_to(c.target, 1);
        ASSERT_EQ(view.status().kind, StatusKind::success) << view.status().text;
    }
    const Bytes card_bytes = test::read_file(empty_card);
    const Bytes folder_save = test::read_file(folder_card / "BESLES-58246NR2" / "icon.sys");
    for (const auto& c : cases) {
        pcsx2_running = true;
        view.questions.clear();
        view.events.clear();
        view.chosen = {{c.where}};
        export_to(c.target, 1);
        pcsx2_running = false;
        EXPECT_TRUE(view.questions.empty());
        EXPECT_EQ(view.status().text,
                  "The card already holds this save for Europe; nothing was written.");
        EXPECT_EQ(view.status().kind, StatusKind::plain);
        EXPECT_EQ(view.events.back(), "status " + view.status().text);
        EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "rows"), 0);
        EXPECT_EQ(test::read_file(empty_card), card_bytes);
        EXPECT_EQ(test::read_file(folder_card / "BESLES-58246NR2" / "icon.sys"), folder_save);
    }
    EXPECT_TRUE(fs::exists(temp / "Mcd002.ps2.bak"));
    EXPECT_FALSE(fs::exists(temp / "Mcd002.ps2.bak2"));
}

TEST_F(ExportFlowTest, AsASaveFileOfTheTypeChosen) {
    view.save_answers = {SaveFileAnswer{temp / "mysave.TXT", 2}};
    export_to(ExportTarget::save_file_target, 0);
    ASSERT_EQ(view.save_requests.size(), 1u);
    const SaveFileRequest& asked = view.save_requests[0];
    EXPECT_EQ(asked.title, "Save the profile's save as");
    EXPECT_EQ(asked.file_name, "BASLUS-29174NR2");
    ASSERT_EQ(asked.types.size(), 3u);
    EXPECT_EQ(asked.types[1].name, "Max Drive save (*.max)");
    EXPECT_EQ(asked.types[1].pattern, "*.max");
    EXPECT_TRUE(fs::exists(temp / "mysave.TXT.max"));
    EXPECT_EQ(view.status().text, "Exported Bob for USA (SLUS-29174) to mysave.TXT.max.");

    // The save dialog asked before replacing the file there: it is replaced.
    test::write_text(temp / "again.cbs", "old");
    view.save_answers = {SaveFileAnswer{temp / "again.cbs", 1, temp / "again.cbs"}};
    export_to(ExportTarget::save_file_target, 0);
    EXPECT_NE(test::read_file(temp / "again.cbs"), test::text_bytes("old"));
    EXPECT_EQ(view.status().kind, StatusKind::success);
    EXPECT_TRUE(view.questions.empty());
}

// A file the save dialog did not ask about, because the name written is not the one it handed
// back (the chosen type's extension added to the name typed), is asked about before it is
// replaced: Cancel keeps it as it was, "Write over it" replaces it.
TEST_F(ExportFlowTest, AFileOfTheNameWrittenThatTheDialogDidNotAskAboutIsAskedAbout) {
    test::write_text(temp / "mysave.max", "old");
    for (const bool write_over : {false, true}) {
        view.questions.clear();
        view.question_answers = {write_over};
        view.save_answers = {SaveFileAnswer{temp / "mysave", 2, temp / "mysave"}};
        export_to(ExportTarget::save_file_target, 0);
        ASSERT_EQ(view.questions.size(), 1u) << write_over;
        EXPECT_EQ(view.questions[0].instruction, "There is a file of that name there already");
        EXPECT_EQ(view.questions[0].content,
                  "mysave.max is there.\n\nWrite the profile Bob's save over it? The file there "
                  "now is replaced.");
        EXPECT_EQ(view.questions[0].action, "Write over it");
        EXPECT_EQ(test::read_file(temp / "mysave.max") == test::text_bytes("old"), !write_over);
    }
    EXPECT_EQ(view.status().text, "Exported Bob for USA (SLUS-29174) to mysave.max.");
}

TEST_F(ExportFlowTest, OntoANewCardOfTheKindChosen) {
    struct Case {
        const char* typed;
        int type;
        const char* made;
        std::uintmax_t size;
    } cases[] = {
        {"SLUS-29174-1", 2, "SLUS-29174-1.mcd", 8388608},  // a device's card, without ECC
        {"Nightrun", 1, "Nightrun.ps2", 8650752},          // PCSX2's, with ECC
        {"stick.BIN", 1, "stick.BIN", 8388608},            // a card's own extension stays
    };
    for (const Case& c : cases) {
        view.save_requests.clear();
        view.save_answers = {SaveFileAnswer{temp / c.typed, c.type}};
        export_to(ExportTarget::new_card_target, 0);
        ASSERT_EQ(view.save_requests.size(), 1u);
        const SaveFileRequest& asked = view.save_requests[0];
        EXPECT_EQ(asked.title, "Make a new memory card image with the save on it");
        EXPECT_EQ(asked.file_name, "SLUS-29174-1");
        EXPECT_FALSE(asked.ask_before_replacing);
        ASSERT_EQ(asked.types.size(), 2u);
        EXPECT_EQ(asked.types[0].name, "New memory card image for PCSX2 (*.ps2)");
        EXPECT_EQ(asked.types[1].name, "New memory card image without ECC (*.mcd; *.bin)");
        const fs::path made = temp / c.made;
        ASSERT_TRUE(fs::exists(made)) << c.made;
        EXPECT_EQ(fs::file_size(made), c.size) << c.made;
        EXPECT_EQ(folders_on(made), (std::vector<std::string>{"BASLUS-29174NR2"}));
        EXPECT_EQ(view.status().text, std::string("Made the new card ") + c.made +
                                          " with the profile Bob for USA (SLUS-29174).");
        EXPECT_EQ(view.status().kind, StatusKind::success);
        EXPECT_FALSE(fs::exists(temp / (std::string(c.made) + ".bak")));
    }
    EXPECT_TRUE(view.questions.empty());
}

// The card named in the new card's dialog is there already: the save goes onto it as onto any
// card, after the same question.
TEST_F(ExportFlowTest, ANewCardNamedWhereACardIsGoesOntoThatCard) {
    const Bytes before = test::read_file(card);
    view.save_answers = {SaveFileAnswer{card, 1}};
    view.question_answers = {true};
    export_to(ExportTarget::new_card_target, 1);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].instruction, "The card has a save for this disc already");
    EXPECT_EQ(test::read_file(temp / "Mcd001.ps2.bak"), before);
    EXPECT_EQ(view.status().text.rfind("Exported Bob for Europe", 0), 0u) << view.status().text;
}

TEST_F(ExportFlowTest, ACardThatMayNotBeChangedOrReadIsRefusedWithTheReason) {
    const Bytes before = test::read_file(card);
    {
        // Marked read-only by its owner.
        const fs::perms writable =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        fs::permissions(card, writable, fs::perm_options::remove);
        view.chosen = {{card}};
        export_to(ExportTarget::card_image_target, 1);
        fs::permissions(card, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(view.status().text,
                  "Not exported: Mcd001.ps2 is read-only (nothing was changed).");
        EXPECT_EQ(view.status().kind, StatusKind::warning);
    }
    {
        // Held by another program that shares nothing: its first bytes cannot be read, and the
        // system refuses to open it.
        const fs::path held = temp / "Mcd009.ps2";
        test::write_text(held, "");
        os::fail_step(os::Step::open_to_read);
        view.chosen = {{held}};
        export_to(ExportTarget::card_image_target, 1);
        os::clear_faults();
        EXPECT_EQ(view.status().text.rfind("Not exported: Mcd009.ps2 cannot be read: ", 0), 0u)
            << view.status().text;
    }
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(temp / "Mcd001.ps2.bak"));
}

TEST_F(ExportFlowTest, AProfileWithoutItsSaveOpensNoDialog) {
    view.selected_profile_name = "Empty";
    logic.export_selected();
    EXPECT_TRUE(view.export_dialogs.empty());
    EXPECT_EQ(view.status().text,
              "The profile Empty has no save yet: play and save once, then export it.");
    EXPECT_EQ(view.status().kind, StatusKind::warning);

    // Nothing selected, or no game folder: nothing at all.
    const std::size_t statuses = view.statuses.size();
    view.selected_profile_name.reset();
    logic.export_selected();
    view.selected_profile_name = "Bob";
    logic.set_game_folder(temp / "not the game");
    logic.export_selected();
    EXPECT_TRUE(view.export_dialogs.empty());
    EXPECT_EQ(view.statuses.size(), statuses);
}

// An export onto a card the user chose reads the card once, before its question, and changes
// those bytes; the profile's save and the game's icon are read once too. (Judged and then
// judged again after the question, it read the card four times.) A card that another program
// changed while the question stood is read again, and the change made to it as it is then.
TEST_F(ExportFlowTest, OntoACardReadsTheCardAndTheProfileOnce) {
    const auto reads_of = [](const fs::path& file) {
        const std::vector<fs::path>& read = os::files_read();
        return std::count_if(read.begin(), read.end(), [&file](const fs::path& p) {
            std::error_code ec;
            return fs::equivalent(p, file, ec);
        });
    };
    const fs::path save_dat = game / "saves" / "Bob" / "save.dat";
    const fs::path icon = game / "data" / "RVX6.ICO";
    ExportFlow flow(view, [] { return false; });
    int disc = 1;
    view.export_answers.push_back(ExportChoice{ExportTarget::card_image_target, 1});
    view.chosen = {{card}};
    view.question_answers = {true};
    os::count_reads();
    ASSERT_TRUE(flow.run(game, "Bob", disc, [] {}).has_value()) << view.status().text;
    EXPECT_EQ(reads_of(card), 1);
    EXPECT_EQ(reads_of(save_dat), 1);
    EXPECT_EQ(reads_of(icon), 1);
    EXPECT_EQ(folders_on(card), (std::vector<std::string>{"BESLES-58246NR2"}));

    // Another program writes the card while the question stands: the card as it is then is
    // changed, and its copy is the card as that program left it.
    const Bytes theirs = test::card_with(
        {SaveFolder{"BASLUS-29174NR2", card_save_time, {{"BASLUS-29174NR2", test::game_save(2)}}},
         SaveFolder{"BESLES-58246NR2", card_save_time, {{"BESLES-58246NR2", test::game_save(3)}}}});
    write_europe_card(card, card_save_time);
    view.export_answers.push_back(ExportChoice{ExportTarget::card_image_target, 1});
    view.chosen = {{card}};
    view.answer_with = [&](const Question&) {
        test::write_file(card, theirs);
        return true;
    };
    os::count_reads();
    ASSERT_TRUE(flow.run(game, "Bob", disc, [] {}).has_value()) << view.status().text;
    EXPECT_EQ(reads_of(card), 2);
    EXPECT_EQ(test::read_file(temp / "Mcd001.ps2.bak2"), theirs);
    EXPECT_EQ(folders_on(card), (std::vector<std::string>{"BASLUS-29174NR2", "BESLES-58246NR2"}));
    os::clear_faults();
}

TEST_F(ExportFlowTest, AFailedExportIsSaidInItsOwnSentenceAndReadsNothingAgain) {
    // The game's icon damaged: the export refuses before it writes anything.
    test::write_text(game / "data" / "RVX6.ICO", "no icon");
    view.chosen = {{empty_card}};
    const Bytes before = test::read_file(empty_card);
    export_to(ExportTarget::card_image_target, 0);
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(view.status().text.rfind("Not exported: the game's icon ", 0), 0u)
        << view.status().text;
    EXPECT_EQ(test::read_file(empty_card), before);
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "rows"), 0);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
