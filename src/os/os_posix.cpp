#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "os/faults.h"
#include "os/mount_table.h"
#include "os/os.h"

namespace cardferry::os {

namespace fs = std::filesystem;

fs::path executable_path() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

// Linux has no registry: the port's setup leaves no record there, so this step finds nothing.
std::optional<fs::path> registry_install_dir() {
    return std::nullopt;
}

std::int64_t last_write_time(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec);
}

std::int64_t last_write_time_ns(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 +
           static_cast<std::int64_t>(st.st_mtim.tv_nsec);
}

std::optional<fs::path> pcsx2_folder() {
    // PCSX2 keeps inis/ and memcards/ in its folder under the XDG configuration home on Linux.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return fs::path(config) / "PCSX2";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return fs::path(home) / ".config" / "PCSX2";
}

std::optional<fs::path> pcsx2_flathub_folder() {
    // Flatpak gives the sandboxed PCSX2 its own configuration home under the app's id.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return fs::path(home) / ".var" / "app" / "net.pcsx2.PCSX2" / "config" / "PCSX2";
}

namespace {

bool write_all(int fd, const Bytes& data) {
    if (injected_failure(Step::write)) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool close_checked(int fd) {
    const bool closed = ::close(fd) == 0;
    return !injected_failure(Step::close) && closed;
}

// Flushes a folder's entries to the disk, so that a rename in it survives a crash.
void sync_folder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool write_new_file(const fs::path& file, const Bytes& data, std::int64_t saved) {
    if (injected_failure(Step::create)) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = write_all(fd, data);
    if (written && saved >= 1) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(saved), 0}};
        ::futimens(fd, times);  // the time is a courtesy; the save is what matters
    }
    return close_checked(fd) && written;
}

int unexplained_write_error() {
    return EIO;
}

TemporaryWrite write_temporary(const fs::path& file, const Bytes& data, std::string& reason) {
    if (injected_failure(Step::create)) {
        reason = system_message(EIO);
        return TemporaryWrite::failed;
    }
    // O_EXCL refuses any entry of the name, a link too; O_NOFOLLOW says so once more.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return TemporaryWrite::name_taken;
        reason = system_message(errno);
        return TemporaryWrite::failed;
    }
    // The first step that fails gives the reason; a step that fails without a word from the
    // system (a short write, a planned failure) leaves errno at 0.
    errno = 0;
    bool ok = write_all(fd, data);
    int error = ok ? 0 : errno;
    if (ok) {
        errno = 0;
        ok = !injected_failure(Step::flush) && ::fsync(fd) == 0;
        if (!ok) error = errno;
    }
    errno = 0;
    const bool closed = close_checked(fd);
    if (!closed && ok) error = errno;
    if (closed && ok) return TemporaryWrite::written;
    ::unlink(file.c_str());  // the file this call made, nobody else's
    reason = system_message(error != 0 ? error : EIO);
    return TemporaryWrite::failed;
}

bool is_on_read_only_disk(const fs::path& path) {
    struct statvfs disk {};
    if (::statvfs(path.c_str(), &disk) != 0) return false;
    return (disk.f_flag & ST_RDONLY) != 0;
}

namespace {

// The errors by which a file system, a kernel or a sandbox says it does not do what was asked
// (renameat2's flags on FUSE and older kernels, hard links on exFAT and FAT32), rather than
// that the files are wrong.
bool not_supported(int e) {
    return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP || e == EPERM;
}

constexpr unsigned rename_noreplace_flag = 1;  // RENAME_NOREPLACE of <linux/fs.h>

// renameat2 with RENAME_NOREPLACE: the kernel refuses an existing target in the move itself.
int rename_without_replacing(const char* from, const char* to) {
    if (taken_away(Feature::rename_noreplace)) {
        errno = EINVAL;
        return -1;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, rename_noreplace_flag);
#elif defined(SYS_renameat2)
    return static_cast<int>(
        ::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, rename_noreplace_flag));
#else
    errno = ENOSYS;
    return -1;
#endif
}

int hard_link(const char* from, const char* to) {
    if (taken_away(Feature::hard_links)) {
        errno = EPERM;  // what exFAT and FAT32 say
        return -1;
    }
    return ::link(from, to);
}

// Moves `from` to the name `to` only when nothing has that name, on any file system: the
// kernel's own refusing rename where it has one; else a hard link, which refuses an existing
// name too; else, where there are no hard links, the name is taken first by an exclusive
// creation of an empty file and the rename then goes over that file, which is ours.
bool move_without_replacing(const char* from, const char* to) {
    if (rename_without_replacing(from, to) == 0) return true;
    if (!not_supported(errno)) return false;
    if (hard_link(from, to) == 0) {
        ::unlink(from);
        return true;
    }
    if (!not_supported(errno)) return false;
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    if (::rename(from, to) == 0) return true;
    ::unlink(to);  // the empty file this move made, nobody's file
    return false;
}

}  // namespace

bool move_into_place(const fs::path& from, const fs::path& to, bool replace) {
    if (injected_failure(Step::move)) return false;
    if (replace) {
        // The replaced file keeps its permissions, as it would after an in-place save.
        struct stat st {};
        if (::stat(to.c_str(), &st) == 0) ::chmod(from.c_str(), st.st_mode & 07777);
        if (::rename(from.c_str(), to.c_str()) != 0) return false;
    } else if (!move_without_replacing(from.c_str(), to.c_str())) {
        return false;
    }
    sync_folder(to.parent_path());
    return true;
}

bool copy_to_new_file(const fs::path& from, const fs::path& to) {
    if (injected_failure(Step::copy)) return false;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ssize_t done = 0;
        while (ok && done < n) {
            const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) ok = false;
            done += w > 0 ? w : 0;
        }
        if (!ok) break;
    }
    ok = ok && ::fsync(out) == 0;
    ::close(in);
    ok = (::close(out) == 0) && ok;
    if (!ok) ::unlink(to.c_str());
    return ok;
}

namespace {

// The desktop's trash, as freedesktop.org describes it: files/ holds the items, info/ a
// NAME.trashinfo for each with its original path and the time it was deleted, so that the
// file manager can put it back.
fs::path data_home() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return fs::path(home) / ".local" / "share";
}

std::string uri_escaped(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string deletion_date() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char text[32] = "";
    if (local != nullptr) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", local);
    return text;
}

bool make_private_folder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder, ec)) {
        ::chmod(folder.c_str(), 0700);
        return true;
    }
    return false;
}

// Moves the item into one trash; false (nothing moved, nothing left) when it cannot.
bool move_into_trash(const fs::path& trash, const fs::path& item) {
    if (!make_private_folder(trash / "files") || !make_private_folder(trash / "info")) return false;
    const std::string name = item.filename().string();
    for (int k = 1; k < 10000; ++k) {
        const std::string candidate = k == 1 ? name : name + " (" + std::to_string(k) + ")";
        const fs::path info = trash / "info" / (candidate + ".trashinfo");
        const fs::path target = trash / "files" / candidate;
        // The info file is made first and exclusively: it reserves the name.
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) {
            ::close(fd);
            ::unlink(info.c_str());
            continue;
        }
        const std::string text = "[Trash Info]\nPath=" + uri_escaped(item.string()) +
                                 "\nDeletionDate=" + deletion_date() + "\n";
        const bool written =
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        const bool closed = ::close(fd) == 0;
        if (written && closed && ::rename(item.c_str(), target.c_str()) == 0) return true;
        ::unlink(info.c_str());
        return false;
    }
    return false;
}

// The top folder of the file system that holds the path.
fs::path file_system_top(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    fs::path top = path;
    while (top.has_parent_path() && top.parent_path() != top) {
        struct stat up {};
        if (::stat(top.parent_path().c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
        top = top.parent_path();
    }
    return top;
}

}  // namespace

// The desktop's trash asks nothing: there is no question to own.
QuestionOwner::QuestionOwner(void*) {}
QuestionOwner::~QuestionOwner() {}

bool recycle(const fs::path& absolute) {
    if (injected_failure(Step::recycle)) return false;
    struct stat st {};
    if (::lstat(absolute.c_str(), &st) != 0) return false;
    const fs::path home = data_home();
    if (!home.empty() && move_into_trash(home / "Trash", absolute)) return true;
    // An item on another file system goes to the trash at that file system's top.
    const fs::path top = file_system_top(absolute);
    if (top.empty()) return false;
    return move_into_trash(top / (".Trash-" + std::to_string(::getuid())), absolute);
}

namespace {

std::string text_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::getline(in, text, '\0');
    return text;
}

// A process's executable name: the file name of what /proc/PID/exe links to; where that cannot
// be read (another user's process), the file name of its first argument; then its comm, which
// the kernel cuts to 15 characters.
std::string executable_name(const std::string& proc) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink(proc + "/exe", ec);
    if (!ec && !exe.filename().empty()) return exe.filename().string();
    const std::string first_argument = text_of(proc + "/cmdline");
    if (!first_argument.empty()) return fs::path(first_argument).filename().string();
    std::string comm = text_of(proc + "/comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    return comm;
}

}  // namespace

std::vector<std::string> running_program_names() {
    std::vector<std::string> names;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return names;
    for (const dirent* entry = ::readdir(proc); entry != nullptr; entry = ::readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        names.push_back(executable_name(std::string("/proc/") + entry->d_name));
    }
    ::closedir(proc);
    return names;
}

bool write_file(const fs::path& file, const Bytes& data) {
    if (injected_failure(Step::create)) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = write_all(fd, data);
    return close_checked(fd) && written;
}

void set_file_times(const fs::path& file, std::int64_t unix_time) {
    // Linux keeps no settable creation time; the modification time is what file managers show.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(unix_time), 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

fs::path final_path(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved;
}

NewFolder make_folder(const fs::path& folder, std::string& message) {
    if (::mkdir(folder.c_str(), 0777) == 0) return NewFolder::made;
    const int e = errno;
    struct stat st {};
    if (e == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return NewFolder::there_already;
    }
    message = system_message(e);
    return NewFolder::failed;
}

std::string system_message(int code) {
    std::string text = std::strerror(code);
    while (!text.empty() && (text.back() == '.' || text.back() == '\n'))
        text.pop_back();
    return text;
}

std::optional<CivilTime> local_civil_time(std::int64_t unix_time) {
    const std::time_t t = static_cast<std::time_t>(unix_time);
    ::tzset();  // as localtime would: TZ as it is now
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return std::nullopt;
    return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<FileIdentity> file_identity(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileStamp> file_stamp(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileStamp{
        {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
        static_cast<std::uintmax_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 +
            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

namespace {

// The user's login name, which the desktop's mount folders are named after; empty when the
// system cannot say.
std::string user_name() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr)
        return {};
    return found->pw_name;
}

}  // namespace

std::vector<fs::path> removable_drives() {
    std::ifstream in("/proc/self/mounts", std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<fs::path> drives;
    for (const std::string& point : removable_mount_points(table, user_name()))
        drives.emplace_back(point);
    return drives;
}

bool is_read_only(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

ReadAccess read_access(const fs::path& file, std::string& reason) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return ReadAccess::not_there;
    }
    if (injected_failure(Step::open_to_read)) {
        reason = system_message(EACCES);
        return ReadAccess::refused;
    }
    // Without waiting: a pipe or a device of that name would hold the open until someone
    // writes to it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) return ReadAccess::not_there;
        reason = system_message(e);
        return ReadAccess::refused;
    }
    ::close(fd);
    return ReadAccess::opens;
}

bool is_broken_link(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace cardferry::os
