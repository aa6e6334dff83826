// What the delete confirmation says happens to the save, and the status line afterwards.
#include <gtest/gtest.h>

#include "os/file_reading.h"
#include "sources/display_text.h"
#include "support/test_files.h"
#include "ui/delete_texts.h"

namespace cardferry::ui {
namespace {

namespace fs = std::filesystem;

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
    test::TempFolder dir;
    const Found f = save_in(dir / "Mcd001.ps2", SourceKind::card_image, "card Mcd001.ps2");
    const std::string start = "USA save (BASLUS-29174NR2), saved " + format_saved_time(f.saved) +
                              ", in card Mcd001.ps2.\n\nIt is taken off the card. The card's "
                              "copy as it was is kept beside it (Mcd001.ps2.bak).";
    EXPECT_EQ(delete_content(f, false), start);
    EXPECT_EQ(delete_content(f, true),
              start +
                  "\n\nPCSX2 is running. If this card is inserted in it, close PCSX2 (or eject "
                  "the card) first: while it has the card it may write its own copy over the "
                  "change.");

    test::write_text(dir / "Mcd001.ps2.bak", "older");
    EXPECT_NE(delete_content(f, false).find("(Mcd001.ps2.bak2)."), std::string::npos);
}

// A card linked into the emulator's folder is changed where it lies, and its backup goes there:
// the question names the backup the change will make.
TEST(DeleteQuestion, ALinkedCardNamesTheBackupBesideTheCardItself) {
    test::TempFolder dir;
    fs::create_directories(dir / "cards");
    fs::create_directories(dir / "memcards");
    test::write_text(dir / "cards" / "Mcd001.ps2", "the card");
    test::write_text(dir / "cards" / "Mcd001.ps2.bak", "older");
    std::error_code linked;
    fs::create_symlink(dir / "cards" / "Mcd001.ps2", dir / "memcards" / "Mcd001.ps2", linked);
    if (linked || !fs::is_symlink(dir / "memcards" / "Mcd001.ps2"))
        GTEST_SKIP() << "no symbolic link can be made here";
    const Found f =
        save_in(dir / "memcards" / "Mcd001.ps2", SourceKind::card_image, "card Mcd001.ps2");
    EXPECT_NE(delete_content(f, false).find("(Mcd001.ps2.bak2)."), std::string::npos)
        << delete_content(f, false);
}

TEST(DeleteQuestion, FoldersGoToTheRecycleBinAndNeverMentionPcsx2) {
    test::TempFolder dir;
    for (SourceKind kind : {SourceKind::folder_card, SourceKind::save_folder}) {
        const Found f = save_in(dir / "Mcd002", kind, "folder card Mcd002");
        for (bool pcsx2 : {false, true}) {
            const std::string text = delete_content(f, pcsx2);
            EXPECT_EQ(text, "USA save (BASLUS-29174NR2), saved " + format_saved_time(f.saved) +
                                ", in folder card Mcd002.\n\nIts folder goes to the Recycle Bin, "
                                "where it can be had back from.");
            EXPECT_EQ(text.find("PCSX2"), std::string::npos);
        }
    }
}

TEST(DeleteStatusMessages, SayWhatHappened) {
    const Found f = save_in(fs::path("cards") / "Mcd001.ps2", SourceKind::card_image, "");
    EXPECT_EQ(deleted_message(f, "the card as it was is Mcd001.ps2.bak"),
              "Deleted USA save (BASLUS-29174NR2) from Mcd001.ps2; the card as it was is "
              "Mcd001.ps2.bak.");
    EXPECT_EQ(not_deleted_message("the card has changed"), "Not deleted: the card has changed.");
}

}  // namespace
}  // namespace cardferry::ui
