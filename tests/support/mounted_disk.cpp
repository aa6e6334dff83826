/*
 * Gives tests small file systems by running the system's mount tools as child processes. The two
 * mount functions check what they need, fill why_not and return null when a check or a tool fails,
 * and build a MountedDisk only once the mount stands; its destructor then undoes the mount.
 * run_command starts each of the tools and reduces its end to one number. The Windows branch
 * offers the same functions but mounts nothing.
 */
#include "support/mounted_disk.h"

#ifdef _WIN32

#include <utility>

namespace cardferry::test {

namespace fs = std::filesystem;

// The Windows tests run under wine, which mounts nothing: the Linux test runner makes the
// mounts and runs the Windows program on them.
MountedDisk::MountedDisk(fs::path mount_point, std::string loop_device)
    : mount_point_(std::move(mount_point)), loop_device_(std::move(loop_device)) {}
MountedDisk::~MountedDisk() = default;

std::unique_ptr<MountedDisk> mount_tmpfs(const fs::path&, const std::string&,
                                         std::string& why_not) {
    why_not = "the Windows program's tests do not mount; the Linux test runner does";
    return nullptr;
}

std::unique_ptr<MountedDisk> mount_exfat(const fs::path&, const fs::path&, std::uint64_t,
                                         std::string& why_not) {
    why_not = "the Windows program's tests do not mount; the Linux test runner does";
    return nullptr;
}

int run_command(const std::vector<std::string>&, std::string*) {
    return -1;
}

}  // namespace cardferry::test

#else

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

// POSIX leaves this declaration to the program; it hands the test's environment on to the child.
extern char** environ;

namespace cardferry::test {

namespace fs = std::filesystem;

namespace {

// mount, losetup and mkfs live in the system folders, which a CI's PATH may leave out.
std::string tool(const std::string& name) {
    for (const char* folder : {"/usr/sbin", "/sbin", "/usr/bin", "/bin"}) {
        const fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    // A bare name leaves the search to posix_spawnp, which goes through PATH.
    return name;
}

}  // namespace

// argv holds the program first and must not be empty. No shell is involved, so spaces in a path
// need no quoting.
int run_command(const std::vector<std::string>& argv, std::string* out) {
    int fds[2] = {-1, -1};
    if (out != nullptr && ::pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (out != nullptr) {
        // The child writes its standard output into the pipe and has no use for the reading end.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> cargv;
    for (const std::string& a : argv)
        cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the writing end must go first, or read() would never see the end of the
    // output. The pipe is emptied before the wait because a child facing a full pipe would block
    // and never exit.
    if (out != nullptr) {
        ::close(fds[1]);
        char buffer[4096];
        ssize_t n = 0;
        while (rc == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            out->append(buffer, static_cast<std::size_t>(n));
        ::close(fds[0]);
    }
    if (rc != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by a signal counts as a failure too, numbered as shells do: signal 9 gives
    // 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

MountedDisk::MountedDisk(fs::path mount_point, std::string loop_device)
    : mount_point_(std::move(mount_point)), loop_device_(std::move(loop_device)) {}

MountedDisk::~MountedDisk() {
    // A FUSE file system can be busy for a moment after the last file on it was closed.
    bool unmounted = false;
    // Up to 50 tries with 100 ms after each failure, so about five seconds besides the time umount
    // itself takes.
    for (int attempt = 0; attempt < 50 && !unmounted; ++attempt) {
        unmounted = run_command({tool("umount"), mount_point_.string()}) == 0;
        if (!unmounted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A lazy unmount takes the folder out of the tree at once and finishes when the last user lets
    // go.
    if (!unmounted) run_command({tool("umount"), "-l", mount_point_.string()});
    // Comes after the unmount, as the file system still uses the device until then.
    if (!loop_device_.empty()) run_command({tool("losetup"), "-d", loop_device_});
}

std::unique_ptr<MountedDisk> mount_tmpfs(const fs::path& at, const std::string& size,
                                         std::string& why_not) {
    if (::geteuid() != 0) {
        why_not = "mounting a tmpfs needs root";
        return nullptr;
    }
    fs::create_directories(at);
    const int code =
        run_command({tool("mount"), "-t", "tmpfs", "-o", "size=" + size, "tmpfs", at.string()});
    if (code != 0) {
        why_not = "mount -t tmpfs failed here (exit code " + std::to_string(code) + ")";
        return nullptr;
    }
    // The empty device name tells the destructor that there is no loop device to detach.
    return std::make_unique<MountedDisk>(at, "");
}

std::unique_ptr<MountedDisk> mount_exfat(const fs::path& image, const fs::path& at,
                                         std::uint64_t bytes, std::string& why_not) {
    if (::geteuid() != 0) {
        why_not = "mounting an exFAT image needs root";
        return nullptr;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        why_not = "there is no /dev/fuse to mount an exFAT image through";
        return nullptr;
    }
    {
        // An image left from before is emptied, then ftruncate sets the size without the bytes
        // being written out. The file is closed again before mkfs.exfat opens it.
        const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool sized = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
        if (fd >= 0) ::close(fd);
        if (!sized) {
            why_not = "the exFAT image cannot be made";
            return nullptr;
        }
    }
    if (run_command({tool("mkfs.exfat"), image.string()}) != 0) {
        why_not = "mkfs.exfat failed (exfatprogs installed?)";
        return nullptr;
    }
    fs::create_directories(at);
    const std::string mount_fuse = tool("mount.exfat-fuse");
    if (run_command({mount_fuse, image.string(), at.string()}) == 0) {
        return std::make_unique<MountedDisk>(at, "");
    }
    // Run by root, mount.exfat-fuse asks FUSE for a block device: the image goes through a
    // loop device.
    std::string device;
    // With --show, losetup prints the name of the device it chose, which is caught in device.
    if (run_command({tool("losetup"), "--find", "--show", image.string()}, &device) != 0) {
        why_not = "mount.exfat-fuse failed and no loop device could be had (exfat-fuse installed?)";
        return nullptr;
    }
    // The output ends in a line feed, which would otherwise become part of the name:
    // "/dev/loop0\n" is cut to "/dev/loop0".
    while (!device.empty() && (device.back() == '\n' || device.back() == ' '))
        device.pop_back();
    if (run_command({mount_fuse, device, at.string()}) != 0) {
        // No MountedDisk owns the device yet, so it has to be given back here.
        run_command({tool("losetup"), "-d", device});
        why_not = "mount.exfat-fuse failed on " + device;
        return nullptr;
    }
    // From here on the destructor sees to both the mount and the device.
    return std::make_unique<MountedDisk>(at, device);
}

}  // namespace cardferry::test

#endif
