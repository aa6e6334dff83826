// The Linux host beneath the Windows program under wine: its removable drives.
#include "os/host.h"

#include <gtest/gtest.h>

namespace cardferry::os {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// A Steam Deck's SD card at SteamOS's old place and a stick at udisks' place: under wine each
// is reached through drive Z:, which leads to the host's root; natively and on Windows there is
// no host beneath.
TEST(Host, TheHostsRemovableDrivesAreReachedThroughWinesDrives) {
    const std::string table =
        "/dev/nvme0n1p8 / ext4 rw 0 0\n"
        "/dev/mmcblk0p1 /run/media/mmcblk0p1 ext4 rw 0 0\n"
        "/dev/sda1 /run/media/deck/STICK\\0402 vfat rw 0 0\n"
        "/dev/sdb1 /mnt/games ext4 rw 0 0\n";
    const std::vector<fs::path> drives = host_removable_drives_in(table, "deck");
    if (!under_wine()) {
        EXPECT_TRUE(drives.empty());
        return;
    }
    EXPECT_EQ(drives, (std::vector<fs::path>{fs::path(L"Z:\\run\\media\\mmcblk0p1"),
                                             fs::path(L"Z:\\run\\media\\deck\\STICK 2")}));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::os
