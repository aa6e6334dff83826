#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"

// What the program takes from the operating system. One interface, two implementations:
// Win32 (the product) and POSIX (so that the console program runs natively on Linux).
namespace cardferry::os {

// The running executable's own path.
std::filesystem::path executable_path();

// The port's installation folder as its setup recorded it (Windows: the plain-string value
// InstallDir of HKEY_CURRENT_USER\Software\RVXNR2Port). None where there is no such record.
std::optional<std::filesystem::path> registry_install_dir();

// A file's last-write time in Unix seconds; 0 when it cannot be had.
std::int64_t last_write_time(const std::filesystem::path& path);
// The same time as finely as the file system keeps it, in nanoseconds since 1970 (Linux keeps
// nanoseconds, Windows 100-nanosecond units): two files made within one second are told apart.
// 0 when it cannot be had.
std::int64_t last_write_time_ns(const std::filesystem::path& path);

// PCSX2's own folder of settings and memory cards (Windows: Documents\PCSX2; Linux: the
// XDG configuration folder's PCSX2). None when the system cannot say where it would be.
std::optional<std::filesystem::path> pcsx2_folder();

// The folder of the same kind that PCSX2 installed from Flathub keeps inside its sandbox
// (Linux: ~/.var/app/net.pcsx2.PCSX2/config/PCSX2). None where there is no such install.
std::optional<std::filesystem::path> pcsx2_flathub_folder();

// Creates `file`, which must not exist yet, opened by nobody else meanwhile, writes all of
// `data` and, when saved is 1 or more, sets the last-write time to it. True only when the
// creation, the whole write and the close succeeded.
bool write_new_file(const std::filesystem::path& file, const Bytes& data, std::int64_t saved);

// Writes a temporary file in full under a name that must be free: created exclusively, never
// through a link and never over anything of that name (which is someone else's and is left
// untouched), other programs may read and write it meanwhile, flushed to the disk and closed.
// `written` only when every step succeeded, so that a card is never replaced by bytes that did
// not reach the disk; `name_taken` when something has the name already; `failed` otherwise,
// and then a file this call made is removed again and `reason` has the system's own words for
// what failed (unexplained_write_error's where the system gave none).
enum class TemporaryWrite { written, name_taken, failed };
TemporaryWrite write_temporary(const std::filesystem::path& file, const Bytes& data,
                               std::string& reason);

// The error a write that failed without the system's word (a write cut short, a failure a test
// planned) is told as: POSIX EIO, Windows ERROR_WRITE_FAULT.
int unexplained_write_error();

// Whether the disk that holds the path takes no writes at all: a file system mounted read-only,
// an SD card with its lock switch on. False when it cannot be told.
bool is_on_read_only_disk(const std::filesystem::path& path);

// Moves `from` over `to` in one step of the file system, written through to the disk before it
// returns. Without `replace`, an existing `to` makes it fail and is left alone, on file systems
// without hard links too (exFAT, FAT32).
bool move_into_place(const std::filesystem::path& from, const std::filesystem::path& to,
                     bool replace);

// Copies a file to a new name; fails when `to` exists, touching nothing. A copy that fails
// part way (a full disk) leaves nothing under the new name.
bool copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to);

// The file that a path finally names, every symbolic link on the way followed; the path itself
// when that cannot be told (it does not exist, say).
std::filesystem::path final_path(const std::filesystem::path& path);

// One folder made (not its parents): made; there already as a folder (nothing reported); or
// failed, with the system's own message for the error.
enum class NewFolder { made, there_already, failed };
NewFolder make_folder(const std::filesystem::path& folder, std::string& message);

// The system's own words for an error code (Windows: a Win32 error, through FormatMessageW;
// POSIX: an errno value, through strerror), without a final full stop or line end.
std::string system_message(int code);

// A moment as the clock on the user's wall shows it: the system's time zone and the daylight
// saving rule in force on that date (Windows: the system's zone, whatever a TZ variable says).
struct CivilTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};
std::optional<CivilTime> local_civil_time(std::int64_t unix_time);

// Moves a file or a folder with all it holds where the user can get it back: the Recycle Bin
// (Windows), the desktop's trash (Linux). True when the path is gone from its place.
bool recycle(const std::filesystem::path& absolute);

// The window the system's own questions during a change are shown over (the shell's question
// before an item that cannot go to the Recycle Bin is destroyed), for as long as this lives:
// such a question is then modal over that window instead of standing beside it, usable or
// not. One at a time; without one (the console) the questions have no owner.
class QuestionOwner {
  public:
    explicit QuestionOwner(void* window);
    ~QuestionOwner();
    QuestionOwner(const QuestionOwner&) = delete;
    QuestionOwner& operator=(const QuestionOwner&) = delete;
};

// The executable name of every running process, as the system lists them (UTF-8). The name is
// the executable file's own, whatever its length (Linux: not the 15 characters of comm).
std::vector<std::string> running_program_names();

// Writes a file, created or truncated. True only when the open, the whole write and the close
// succeeded.
bool write_file(const std::filesystem::path& file, const Bytes& data);

// Sets a file's creation time (where the system keeps one) and last-write time, leaving the
// last-access time alone. Nothing happens when the file cannot be opened.
void set_file_times(const std::filesystem::path& file, std::int64_t unix_time);

// What names one file or folder on the disk, whatever the path that leads to it: two paths
// with the same identity are one object (Windows: the volume's serial number and the file
// index; Linux: the device and the inode). Links are followed.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && index == other.index;
    }
};
// None when the path's object cannot be looked at.
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);

// What a file was on the disk when it was read: the object, its size and its last write, to
// tell later, without reading it again, whether another program has changed or replaced it.
struct FileStamp {
    FileIdentity identity;
    std::uintmax_t size = 0;
    std::int64_t written_ns = 0;
    bool operator==(const FileStamp& other) const {
        return identity == other.identity && size == other.size && written_ns == other.written_ns;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
// None when the file cannot be looked at.
std::optional<FileStamp> file_stamp(const std::filesystem::path& path);

// The removable drives a player plugs in, each that is ready (has a volume in it), as the
// folders their files are reached through, in the system's order. Windows: the drive letters
// of type DRIVE_REMOVABLE (USB sticks, SD cards), with the system's box that asks for a missing
// disk switched off for the rest of the run, so that an empty card reader, or a card pulled
// out before its files are read, asks nothing. Linux: the file systems mounted directly inside
// /media/USER, /run/media/USER, /media and /run/media, where the desktop, usbmount and SteamOS
// mount them (removable_mount_points). The Windows program under wine finds the host's besides
// (host_removable_drives).
std::vector<std::filesystem::path> removable_drives();

// A file its owner has marked read-only: Windows, the read-only attribute; POSIX, no write
// permission for anyone in the file's own mode, judged from the mode so that it holds for root
// too, whom the system would let write. False when the file's status cannot be had.
bool is_read_only(const std::filesystem::path& file);

// Whether the system lets this program open a file to read it, sharing it as the readers do:
// it opens; nothing is there; or it is refused, and `reason` has the system's own words for
// why (Windows: another program holds it without sharing it; POSIX: no read permission).
enum class ReadAccess { opens, not_there, refused };
ReadAccess read_access(const std::filesystem::path& file, std::string& reason);

// A symbolic link whose target is not there (removed, or on a disk that is not plugged in):
// the name is in its folder, but nothing can be opened through it.
bool is_broken_link(const std::filesystem::path& path);

}  // namespace cardferry::os
