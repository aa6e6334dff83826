#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cardferry::test {

// A small file system of its own for one test, unmounted when the test ends: a tmpfs of a
// given size (a disk that fills up), or an exFAT image mounted through FUSE (the USB stick on
// which PS2 players carry save files). Mounting needs root and the tools that
// scripts/install-deps.sh installs; the Linux test runner mounts, the Windows program under
// wine then reaches the mount through drive Z:.
class MountedDisk {
  public:
    MountedDisk(std::filesystem::path mount_point, std::string loop_device);
    ~MountedDisk();
    MountedDisk(const MountedDisk&) = delete;
    MountedDisk& operator=(const MountedDisk&) = delete;

    const std::filesystem::path& path() const { return mount_point_; }

  private:
    std::filesystem::path mount_point_;
    std::string loop_device_;  // the loop device the image was mounted from, if any
};

// Mounts a tmpfs of `size` (as mount's size= option: "9m") on the folder `at`, made first.
// Where the machine cannot mount, nothing is returned and `why_not` says why, for the test's
// skip message.
std::unique_ptr<MountedDisk> mount_tmpfs(const std::filesystem::path& at, const std::string& size,
                                         std::string& why_not);

// Makes an exFAT image of `bytes` at `image` (mkfs.exfat) and mounts it through FUSE
// (mount.exfat-fuse, from a loop device where it wants a block device, as it does for root) on
// the folder `at`, made first. Where the machine cannot, nothing is returned and `why_not`
// says why.
std::unique_ptr<MountedDisk> mount_exfat(const std::filesystem::path& image,
                                         const std::filesystem::path& at, std::uint64_t bytes,
                                         std::string& why_not);

// Runs a command with standard input and error empty and returns its exit code (-1 when it
// cannot be started); its standard output goes to `out` when given.
int run_command(const std::vector<std::string>& argv, std::string* out = nullptr);

}  // namespace cardferry::test
