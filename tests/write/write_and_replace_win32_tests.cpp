// What only Windows does: a file held open by another program, as an emulator holds its card.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "write/card_export.h"
#include "write/export.h"
#include "write/write_and_replace.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Opens a file as an emulator holds its card: others may read and write, not delete or rename.
class HeldOpen {
  public:
    // The file must exist already, because of OPEN_EXISTING. FILE_SHARE_DELETE is left out on
    // purpose: while this handle is open, Windows refuses to delete the file or to move another
    // over it.
    explicit HeldOpen(const fs::path& file)
        : h_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null, so that is the
        // value to test for.
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE h_;
};

TEST(WriteAndReplaceOnWindows, AFileHeldByAnEmulatorIsNotReplaced) {
    test::TempFolder tmp;
    const fs::path card = tmp / "Mcd001.ps2";
    test::write_text(card, "old card");
    std::string error;
    {
        // The handle lives only in this block. It is closed before the card is read back, since a
        // reader that does not share writing would be refused while it is open.
        HeldOpen emulator(card);
        // Without the hold the write would succeed, and the test would say nothing about a card in
        // use.
        ASSERT_TRUE(emulator.ok());
        EXPECT_FALSE(write_and_replace(card, test::text_bytes("new card"), true, error));
    }
    EXPECT_EQ(error,
              "cannot put " + utf8_from_path(card) + " in place (is it open in an emulator?)");
    EXPECT_EQ(test::read_file(card), test::text_bytes("old card"));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "Mcd001.ps2")));
}

// The export gets as far as the move and fails there with the same message as a plain write. By
// then the backup has been made, so the card and its .bak both hold the original bytes, and no
// temporary file remains.
TEST(CardTransactionOnWindows, ACardHeldByAnEmulatorStaysAsItWasWithTheNewBackupBeside) {
    test::TempFolder tmp;
    const fs::path card = tmp / "Mcd001.ps2";
    const Bytes original = test::CardBuilder().image(true);
    test::write_file(card, original);
    const OutSave save{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save()}}};
    std::string note;
    std::string error;
    {
        HeldOpen emulator(card);
        ASSERT_TRUE(emulator.ok());
        EXPECT_FALSE(export_to_card(card, save, false, note, error));
    }
    EXPECT_EQ(error,
              "cannot put " + utf8_from_path(card) + " in place (is it open in an emulator?)");
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak"), original);
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "Mcd001.ps2")));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
