// What the export dialog and its questions say before anything is written, and what the
// status line says afterwards.
#include <gtest/gtest.h>

#include <cstring>

#include "os/file_reading.h"
#include "sources/display_text.h"
#include "sources/file_kinds.h"
#include "support/test_files.h"
#include "ui/export_choice.h"
#include "ui/export_texts.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The two discs are picked by their place in game_discs(), so the texts expected below hold only
// while USA comes first and Europe second. at() throws if the list is shorter.
const GameDisc& usa() {
    return game_discs().at(0);
}
const GameDisc& europe() {
    return game_discs().at(1);
}

// Compared for equality, once as the whole content of a question and once added behind a blank
// line to the question about writing over a save.
const std::string pcsx2_paragraph =
    "PCSX2 is running. If this card is inserted in it, close PCSX2 (or eject the card) first: "
    "while it has the card it may write its own copy over the change.";

TEST(ExportQuestions, CardWithTheDiscsSaveNamesItsTimeAndTheBackup) {
    // The folder is given to show that it is dropped: the text expected below holds only
    // Mcd001.ps2.bak.
    const fs::path backup = fs::path("cards") / "Mcd001.ps2.bak";
    const std::int64_t saved = 1700000000;
    // The time goes through format_saved_time here too, so the test does not depend on how that
    // function writes 1700000000.
    const std::string expected = "In BESLES-58246NR2, saved " + format_saved_time(saved) +
                                 ".\n\nWrite the profile Bob's save over it? The card's copy "
                                 "as it was is kept beside it (Mcd001.ps2.bak).";
    // A running PCSX2 only adds its paragraph to the content; the instruction and the action stay
    // those of the save that would be written over.
    for (bool pcsx2 : {false, true}) {
        const auto q = card_question("Bob", europe(), backup, saved, pcsx2);
        ASSERT_TRUE(q.has_value()) << pcsx2;
        EXPECT_EQ(q->instruction, "The card has a save for this disc already");
        EXPECT_EQ(q->action, "Write over it");
        EXPECT_EQ(q->content, pcsx2 ? expected + "\n\n" + pcsx2_paragraph : expected);
    }
    // A time of zero is not the same as nullopt: the card does have a save, only its time is not
    // known, so the question must still be asked.
    const auto unknown = card_question("Bob", usa(), backup, std::int64_t{0}, false);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_NE(unknown->content.find("saved time unknown."), std::string::npos) << unknown->content;
}

TEST(ExportQuestions, CardWithoutTheSaveAsksOnlyWhilePcsx2Runs) {
    // nullopt means that the card has no save for this disc. Nothing would be written over, so
    // without PCSX2 there is nothing to ask and no question comes back.
    EXPECT_FALSE(card_question("Bob", usa(), "a.ps2.bak", std::nullopt, false).has_value());
    const auto q = card_question("Bob", usa(), "a.ps2.bak", std::nullopt, true);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->instruction, "PCSX2 is running");
    EXPECT_EQ(q->content, pcsx2_paragraph);
    EXPECT_EQ(q->action, "Write anyway");
}

TEST(ExportQuestions, FolderWithTheSavesFolderThere) {
    const Question q = folder_question("Bob", usa());
    EXPECT_EQ(q.instruction, "There is a save for this disc there already");
    EXPECT_EQ(q.content,
              "The folder BASLUS-29174NR2 is there.\n\nWrite the profile Bob's save over it? The "
              "save there now goes to the Recycle Bin.");
    EXPECT_EQ(q.action, "Write over it");
}

TEST(ExportDialogTexts, InstructionAndDiscRadios) {
    EXPECT_EQ(export_instruction("Bob"), "Export the profile Bob");
    EXPECT_EQ(disc_radio_text(europe()),
              "For the disc Europe v1.00 and v2.00 (SLES-58246)  (folder BESLES-58246NR2)");
    // Radio ids count from 100, so 102 gives disc 2. Ids outside 100 to 103 still give a valid
    // disc: 99 and 0 give the first, 104 the last, and 2 gives 0 because it is an id and not a
    // disc's index.
    struct Case {
        int radio;
        int disc;
    } cases[] = {{100, 0}, {101, 1}, {102, 2}, {103, 3}, {99, 0}, {0, 0}, {104, 3}, {2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(disc_index_for_radio(c.radio), c.disc) << c.radio;
}

// The links name the kinds of file the export writes, each where it belongs: every save file
// written with its makers, every form of a new card on its side of the spare area, and only
// cards where a card image is chosen.
TEST(ExportDialogTexts, LinksNameTheKindsTheExportWrites) {
    const std::string save_file = save_file_link();
    const std::string new_card = new_card_link();
    const std::string card = card_image_link();
    // This phrase divides the text in two: kinds with ecc set must stand before it and the others
    // after it, which the loop checks by comparing positions.
    const std::size_t pcsx2 = new_card.find(" for PCSX2, ");
    ASSERT_NE(pcsx2, std::string::npos);
    for (const FileKind& kind : file_kinds) {
        const std::string ext = kind.extension;
        const bool named = save_file.find(ext) != std::string::npos;
        // Comparing the two booleans checks both directions: a writable save file left out fails,
        // and so does a card image or an unwritable kind that is named.
        EXPECT_EQ(named, kind.role == FileRole::save_file && kind.writable) << ext;
        if (named) {
            EXPECT_NE(save_file.find(ext + " (" + kind.made_by + ")"), std::string::npos) << ext;
        }
        const std::size_t at = new_card.find(ext);
        const bool offered = kind.role == FileRole::card_image && kind.writable &&
                             std::string(kind.offered_as) != "";
        EXPECT_EQ(at != std::string::npos, offered) << ext;
        // The side is checked only for a kind that was found. npos is the largest value, so
        // without this test a kind that is not named would count as standing after the phrase.
        if (at != std::string::npos) {
            EXPECT_EQ(at < pcsx2, kind.ecc) << ext;
        }
        // This holds in one direction only: the link may leave out a card image kind, but it may
        // not name a save file.
        if (card.find(ext) != std::string::npos) {
            EXPECT_EQ(kind.role, FileRole::card_image) << ext;
        }
    }
    EXPECT_EQ(save_file.rfind("As a save file\n", 0), 0u);
    EXPECT_EQ(new_card.rfind("Onto a new memory card image\n", 0), 0u);
    EXPECT_EQ(card.rfind("Into a memory card image\n", 0), 0u);
    const ExportDialogTexts texts = export_dialog_texts();
    EXPECT_EQ(texts.links[0], "&" + card);
    // The dialog's link is the same text with an ampersand before its access key letter. substr(5)
    // drops "As a " and, in the next check, substr(7) drops "Onto a ", so that the start can be
    // written again with the ampersand.
    EXPECT_EQ(texts.links[2], "As a &" + save_file.substr(5));
    EXPECT_EQ(texts.links[3], "Onto a &" + new_card.substr(7));
    // Only the first line differs from device_link; what follows its first line feed must be
    // unchanged. The check relies on device_link having a line feed.
    EXPECT_EQ(texts.links[4],
              std::string("Onto a memory card &device\n") + (std::strchr(device_link, '\n') + 1));
}

TEST(ExportStatusMessages, SayWhatHappened) {
    EXPECT_EQ(exported_message("Bob", usa(), fs::path("cards") / "Mcd001.ps2", ""),
              "Exported Bob for USA (SLUS-29174) to Mcd001.ps2.");
    // The note is handed over in lower case without a full stop and becomes a sentence of its own;
    // the empty note above adds nothing.
    EXPECT_EQ(exported_message("Bob", usa(), "Mcd001.ps2", "the card as it was is Mcd001.ps2.bak"),
              "Exported Bob for USA (SLUS-29174) to Mcd001.ps2. The card as it was is "
              "Mcd001.ps2.bak.");
    EXPECT_EQ(not_a_card_image_message(fs::path("saves") / "bob.psu"),
              "bob.psu is not a PS2 memory card image (a formatted .ps2 or .mcd).");
    EXPECT_EQ(no_save_yet_message("Bob"),
              "The profile Bob has no save yet: play and save once, then export it.");
    EXPECT_EQ(not_exported_message("the card is full"), "Not exported: the card is full.");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
