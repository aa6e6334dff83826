#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "os/faults.h"
#include "os/os.h"

namespace cardferry::os {

namespace fs = std::filesystem;

fs::path executable_path() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

// Linux has no registry: the port's setup leaves no record there, so this step finds nothing.
std::optional<fs::path> registry_install_dir() { return std::nullopt; }

std::int64_t last_write_time(const fs::path& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec);
}

std::optional<fs::path> pcsx2_folder() {
    // PCSX2 keeps inis/ and memcards/ in its folder under the XDG configuration home on Linux.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return fs::path(config) / "PCSX2";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return fs::path(home) / ".config" / "PCSX2";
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

}  // namespace cardferry::os
