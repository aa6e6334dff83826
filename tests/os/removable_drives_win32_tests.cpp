// The removable drives as the Windows program asks the system for them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "os/os.h"
#include "os/text.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(RemovableDrivesOnWindows, OnlyDrivesOfTheRemovableTypeWithTheDiskBoxOff) {
    const UINT before = SetErrorMode(0);
    const std::vector<fs::path> drives = os::removable_drives();
    const UINT during = GetErrorMode();
    SetErrorMode(before);
    // An empty card reader must not make the system ask for a disk, then or later in the run.
    EXPECT_NE(during & SEM_FAILCRITICALERRORS, 0u);

    // The system drive and wine's drive Z: are fixed disks, never taken.
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((letters & (DWORD(1) << i)) == 0) continue;
        const std::wstring root = {static_cast<wchar_t>(L'A' + i), L':', L'\\'};
        if (GetDriveTypeW(root.c_str()) == DRIVE_REMOVABLE) continue;
        EXPECT_EQ(std::find(drives.begin(), drives.end(), fs::path(root)), drives.end())
            << utf8_from_path(fs::path(root));
    }
    for (const fs::path& drive : drives) {
        EXPECT_EQ(GetDriveTypeW(drive.c_str()), static_cast<UINT>(DRIVE_REMOVABLE))
            << utf8_from_path(drive);
        EXPECT_EQ(drive.native().size(), 3u) << utf8_from_path(drive);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
