// The mount table as the Linux program reads it, to find the drives a player plugged in.
#include "os/mount_table.h"

#include <gtest/gtest.h>

namespace cardferry::os {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

const std::vector<fs::path> desktop_parents = {"/media/bob", "/run/media/bob", "/media"};

// A mount table as Linux writes it, one line per file system.
const char* const table =
    "/dev/vda / ext4 rw,relatime 0 0\n"
    "proc /proc proc rw,nosuid 0 0\n"
    "tmpfs /run tmpfs rw,nosuid,nodev,size=1620656k 0 0\n"
    "/dev/sdb1 /media/bob/STICK vfat rw,nosuid,nodev,uid=1000 0 0\n"
    "/dev/mmcblk0p1 /run/media/bob/SD\\040CARD exfat rw,nosuid,nodev 0 0\n"
    "/dev/sdc1 /media/usb0 vfat rw 0 0\n"
    "/dev/sdd1 /media/alice/HERS vfat rw 0 0\n"
    "/dev/sde1 /run/media/alice/HERS2 vfat rw 0 0\n"
    "/dev/sdb2 /media/bob/STICK/inner ext4 rw 0 0\n"
    "tmpfs /media tmpfs rw 0 0\n"
    "/dev/sdf1 /mnt/backup ext4 rw 0 0\n"
    "/dev/sdg1 /media/bob/tab\\011and\\134slash vfat rw 0 0\n"
    "/dev/sdb1 /media/bob/STICK vfat rw 0 0\n"  // mounted over itself: one drive
    "/dev/sdh1 /media/bob/LAST vfat rw 0 0";    // the last line without its line end

TEST(MountTable, TakesTheFileSystemsMountedDirectlyInsideTheDesktopsFolders) {
    EXPECT_EQ(mount_points_inside(table, desktop_parents),
              (std::vector<fs::path>{"/media/bob/STICK", "/run/media/bob/SD CARD", "/media/usb0",
                                     "/media/bob/tab\tand\\slash", "/media/bob/LAST"}));
}

// Only the parents given count: another user's drives under /run/media/alice, or a disk at
// /mnt, are not taken unless asked for.
TEST(MountTable, OnlyTheParentsGivenCount) {
    EXPECT_EQ(mount_points_inside(table, {"/run/media/bob"}),
              (std::vector<fs::path>{"/run/media/bob/SD CARD"}));
    EXPECT_EQ(mount_points_inside(table, {"/run/media/alice", "/mnt"}),
              (std::vector<fs::path>{"/run/media/alice/HERS2", "/mnt/backup"}));
    EXPECT_TRUE(mount_points_inside(table, {}).empty());
}

TEST(MountTable, OddLinesGiveNothing) {
    const std::pair<const char*, std::vector<fs::path>> cases[] = {
        {"", {}},
        {"\n\n", {}},
        {"nofields\n", {}},
        {"dev \n", {}},
        {"/dev/sdb1 /media/x\n", {"/media/x"}},
        // An escape cut short, or one that is no octal number, stays as it is.
        {"d /media/a\\04 vfat rw 0 0\n", {"/media/a\\04"}},
        {"d /media/a\\09x vfat rw 0 0\n", {"/media/a\\09x"}},
        {"d /media/end\\ vfat rw 0 0\n", {"/media/end\\"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(mount_points_inside(text, {"/media"}), expected) << text;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::os
