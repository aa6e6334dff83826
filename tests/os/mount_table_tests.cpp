// The mount table as both programs read it, to find the drives a player plugged in.
#include "os/mount_table.h"

#include <gtest/gtest.h>

namespace cardferry::os {
namespace {
namespace CARDFERRY_TEST_FILE {

using Points = std::vector<std::string>;

const std::vector<std::string> desktop_parents = {"/media/bob", "/run/media/bob", "/media"};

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
    "/dev/mmcblk0p1 /run/media/mmcblk0p1 ext4 rw 0 0\n"
    "/dev/sdh1 /media/bob/LAST vfat rw 0 0";  // the last line without its line end

TEST(MountTable, TakesTheFileSystemsMountedDirectlyInsideTheDesktopsFolders) {
    EXPECT_EQ(mount_points_inside(table, desktop_parents),
              (Points{"/media/bob/STICK", "/run/media/bob/SD CARD", "/media/usb0",
                      "/media/bob/tab\tand\\slash", "/media/bob/LAST"}));
}

// Only the parents given count: another user's drives under /run/media/alice, or a disk at
// /mnt, are not taken unless asked for.
TEST(MountTable, OnlyTheParentsGivenCount) {
    EXPECT_EQ(mount_points_inside(table, {"/run/media/bob"}), (Points{"/run/media/bob/SD CARD"}));
    EXPECT_EQ(mount_points_inside(table, {"/run/media/alice", "/mnt"}),
              (Points{"/run/media/alice/HERS2", "/mnt/backup"}));
    EXPECT_TRUE(mount_points_inside(table, {}).empty());
}

TEST(MountTable, OddLinesGiveNothing) {
    const std::pair<const char*, Points> cases[] = {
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

// Where Linux desktops and SteamOS mount a player's sticks and SD cards: udisks in the user's
// folders of /media and /run/media, usbmount in /media, SteamOS before 3.5 the SD card straight
// in /run/media. The user's own folder is no drive, even mounted; another user's drives are not
// this user's.
TEST(MountTable, TheRemovableDrivesOfTheDesktopsAndOfSteamOs) {
    EXPECT_EQ(removable_mount_points(table, "bob"),
              (Points{"/media/bob/STICK", "/run/media/bob/SD CARD", "/media/usb0",
                      "/media/bob/tab\tand\\slash", "/run/media/mmcblk0p1", "/media/bob/LAST"}));
    EXPECT_EQ(removable_mount_points(table, ""), (Points{"/media/usb0", "/run/media/mmcblk0p1"}));
    EXPECT_EQ(removable_mount_points("tmpfs /run/media/deck tmpfs rw 0 0\n"
                                     "/dev/mmcblk0p1 /run/media/deck/SD ext4 rw 0 0\n"
                                     "/dev/mmcblk0p1 /run/media/mmcblk0p1 ext4 rw 0 0\n",
                                     "deck"),
              (Points{"/run/media/deck/SD", "/run/media/mmcblk0p1"}));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::os
