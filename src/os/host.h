#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The Linux system the program's files lie on, as this program reaches it: natively the system
// itself; for the Windows program under wine (or Proton) the Unix host beneath, which wine
// shows through its drives; for the Windows program on Windows, none.
namespace cardferry::os {

// True when this is the Windows program and wine runs it: ntdll exports wine_get_version and
// kernel32 wine_get_dos_file_name, which Windows has neither of. Natively false.
bool under_wine();

// The user's Unix home: natively HOME (when it is an absolute path); under wine the home that
// wine hands the program in WINEHOMEDIR ("\??\Z:\home\deck"), as the program names it. None
// on Windows and where neither says.
std::optional<std::filesystem::path> host_home();

// The wine prefix that WINEPREFIX names on the host, as this program names it; none when it is
// not set (or on Windows).
std::optional<std::filesystem::path> host_wine_prefix();

// A Unix path as this program names it: natively the path itself when it is absolute; under
// wine the path of wine's drives that leads to it (wine_get_dos_file_name). None when it
// cannot be had, and on Windows.
std::optional<std::filesystem::path> from_host_path(const std::string& unix_path);

// PCSX2's folders on the host that this program does not know as its own, in the order PCSX2
// keeps them: under wine the host's XDG configuration folder's PCSX2 and the Flathub PCSX2's
// folder, which the Linux program has as pcsx2_folder and pcsx2_flathub_folder. None natively
// (those are its own) and on Windows.
std::vector<std::filesystem::path> host_pcsx2_folders();

// The host's removable drives, as the Linux program finds them (removable_mount_points in the
// host's /proc/self/mounts), each as this program names it: under wine the path of wine's drives
// that leads to it (Z:\run\media\mmcblk0p1, the SD card of a Steam Deck, which wine gives no
// letter of its own). None natively (those are its own removable_drives) and on Windows.
std::vector<std::filesystem::path> host_removable_drives();

// The same for a mount table's text and the host user's name: for tests.
std::vector<std::filesystem::path> host_removable_drives_in(const std::string& table,
                                                            const std::string& user);

}  // namespace cardferry::os
