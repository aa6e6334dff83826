// What only Windows does: the system's snapshot of the running processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/os.h"
#include "os/text.h"
#include "port/game_folder.h"
#include "support/test_files.h"
#include "write/emulator_check.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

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
