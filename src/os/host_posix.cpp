#include <cstdlib>

#include "os/host.h"

namespace cardferry::os {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return fs::path(value);
}

}  // namespace

bool under_wine() {
    return false;
}

std::optional<fs::path> host_home() {
    return absolute_variable("HOME");
}

std::optional<fs::path> host_wine_prefix() {
    return absolute_variable("WINEPREFIX");
}

std::optional<fs::path> from_host_path(const std::string& unix_path) {
    if (unix_path.empty() || unix_path[0] != '/') return std::nullopt;
    return fs::path(unix_path);
}

// The program's own PCSX2 folders are the host's.
std::vector<fs::path> host_pcsx2_folders() {
    return {};
}

// The program's removable drives are the host's.
std::vector<fs::path> host_removable_drives() {
    return {};
}

std::vector<fs::path> host_removable_drives_in(const std::string&, const std::string&) {
    return {};
}

}  // namespace cardferry::os
