#pragma once

#include <string>
#include <vector>

namespace cardferry::os {

// The mount points of a mount table (the text of /proc/self/mounts: one file system a line,
// its mount point the second field, blanks, tabs, line feeds and backslashes in it written as
// \040, \011, \012 and \134) that lie directly inside one of `parents`, in the table's order,
// each once, as Linux paths. A mount point deeper down, or a parent itself, is not taken.
std::vector<std::string> mount_points_inside(const std::string& table,
                                             const std::vector<std::string>& parents);

// The drives a player plugs in, among a mount table's file systems: those mounted directly
// inside the folders where Linux desktops and SteamOS mount sticks and SD cards, /media/USER
// and /run/media/USER (udisks), /media (usbmount) and /run/media (SteamOS before 3.5 mounts
// the SD card at /run/media/mmcblk0p1). Without a user's name, the last two alone.
std::vector<std::string> removable_mount_points(const std::string& table, const std::string& user);

}  // namespace cardferry::os
