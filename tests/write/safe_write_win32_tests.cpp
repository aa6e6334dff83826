// What only Windows does: files held open by another program, process snapshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/os.h"
#include "os/text.h"
#include "port/game_folder.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "write/card_export.h"
#include "write/export.h"
#include "write/safe_write.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Opens a file as an emulator holds its card: others may read and write, not delete or rename.
class HeldOpen {
  public:
    explicit HeldOpen(const fs::path& file)
        : h_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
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
        HeldOpen emulator(card);
        ASSERT_TRUE(emulator.ok());
        EXPECT_FALSE(write_and_replace(card, test::text_bytes("new card"), true, error));
    }
    EXPECT_EQ(error,
              "cannot put " + utf8_from_path(card) + " in place (is it open in an emulator?)");
    EXPECT_EQ(test::read_file(card), test::text_bytes("old card"));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "Mcd001.ps2")));
}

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

bool listed(const std::string& name) {
    const std::vector<std::string> names = os::running_program_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The system's list of processes names a running program by its executable, whatever its
// length; the emulator check judges that list (its own tests give it lists of their own).
TEST(RunningProgramNamesOnWindows, NameAProcessByItsExecutable) {
    // The second name has "pcsx2" past the 15 characters that Linux keeps of a name.
    for (const wchar_t* name : {L"pcsx2-qt.exe", L"my-emulator-frontend-pcsx2.exe"}) {
        ASSERT_FALSE(listed(utf8_from_path(name)));
        test::TempFolder tmp;
        const fs::path emulator = tmp.path() / name;
        fs::copy_file(program_folder() / CARDFERRY_SLEEPER, emulator);
        std::wstring command = L"\"" + emulator.native() + L"\" 30";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessW(emulator.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &si, &pi));
        bool seen = false;
        for (int i = 0; i < 100 && !seen; ++i) {
            seen = listed(utf8_from_path(name));
            if (!seen) Sleep(20);
        }
        const bool judged_running = is_pcsx2_running();
        TerminateProcess(pi.hProcess, 0);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        EXPECT_TRUE(seen) << utf8_from_path(name);
        EXPECT_TRUE(judged_running) << utf8_from_path(name);
        EXPECT_FALSE(listed(utf8_from_path(name)));
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
