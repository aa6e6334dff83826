// What the delete confirmation says happens to the save, and the status line afterwards.
#include <gtest/gtest.h>

#include "os/file_reading.h"
#include "sources/display_text.h"
#include "support/test_files.h"
#include "ui/delete_texts.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Fills in by hand the fields the texts are built from; nothing is created or read at the source
// path. The caller gives from_short separately from the path because the question uses the first
// and the status line the second.
Found save_in(const fs::path& source, SourceKind kind, const std::string& from_short) {
    Found f;
    f.path = source;
    f.kind = kind;
    f.folder = "BASLUS-29174NR2";
    f.title = "USA save (BASLUS-29174NR2)";
    f.saved = 1700000000;
    f.from_short = from_short;
    return f;
}

TEST(DeleteQuestion, CardImageNamesTheBackupAndWarnsWhilePcsx2Runs) {
    const Found f = save_in("Mcd001.ps2", SourceKind::card_image, "card Mcd001.ps2");
    // The .bak2 in another folder shows that the text takes the backup from this argument, not
    // from the card's own path, and prints its file name without the folder.
    const fs::path backup = fs::path("cards") / "Mcd001.ps2.bak2";
    const std::string start = "USA save (BASLUS-29174NR2), saved " + format_saved_time(f.saved) +
                              ", in card Mcd001.ps2.\n\nIt is taken off the card. The card's "
                              "copy as it was is kept beside it (Mcd001.ps2.bak2).";
    EXPECT_EQ(delete_content(f, backup, false), start);
    // The warning is added after a blank line and leaves the text before it unchanged.
    EXPECT_EQ(delete_content(f, backup, true),
              start +
                  "\n\nPCSX2 is running. If this card is inserted in it, close PCSX2 (or eject "
                  "the card) first: while it has the card it may write its own copy over the "
                  "change.");
}

TEST(DeleteQuestion, FoldersGoToTheRecycleBinAndNeverMentionPcsx2) {
    test::TempFolder dir;
    // Both kinds must give the same text whether PCSX2 runs or not. The words "folder card" come
    // from from_short, so they appear for a save_folder too.
    for (SourceKind kind : {SourceKind::folder_card, SourceKind::save_folder}) {
        const Found f = save_in(dir / "Mcd002", kind, "folder card Mcd002");
        for (bool pcsx2 : {false, true}) {
            // The backup path is empty because a folder goes to the Recycle Bin and has no .bak
            // copy to name.
            const std::string text = delete_content(f, {}, pcsx2);
            EXPECT_EQ(text, "USA save (BASLUS-29174NR2), saved " + format_saved_time(f.saved) +
                                ", in folder card Mcd002.\n\nIts folder goes to the Recycle Bin, "
                                "where it can be had back from.");
            EXPECT_EQ(text.find("PCSX2"), std::string::npos);
        }
    }
}

TEST(DeleteStatusMessages, SayWhatHappened) {
    // With from_short empty, the card's name can come only from the path, cut down to Mcd001.ps2.
    // Both messages add the closing period themselves, so the clause passed in must not end with
    // one.
    const Found f = save_in(fs::path("cards") / "Mcd001.ps2", SourceKind::card_image, "");
    EXPECT_EQ(deleted_message(f, "the card as it was is Mcd001.ps2.bak"),
              "Deleted USA save (BASLUS-29174NR2) from Mcd001.ps2; the card as it was is "
              "Mcd001.ps2.bak.");
    EXPECT_EQ(not_deleted_message("the card has changed"), "Not deleted: the card has changed.");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
