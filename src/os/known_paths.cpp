#include "os/known_paths.h"

namespace cardferry {

namespace fs = std::filesystem;

void KnownPaths::add(const fs::path& path) {
    entries_.push_back({path, os::file_identity(path)});
}

bool KnownPaths::holds(const fs::path& path) const {
    return holds(path, os::file_identity(path));
}

bool KnownPaths::add_if_new(const fs::path& path) {
    const std::optional<os::FileIdentity> identity = os::file_identity(path);
    if (holds(path, identity)) return false;
    entries_.push_back({path, identity});
    return true;
}

bool KnownPaths::holds(const fs::path& path,
                       const std::optional<os::FileIdentity>& identity) const {
    for (const Entry& e : entries_) {
        if (e.path == path) return true;
    }
    // A path whose object cannot be looked at is a source of its own: sameness cannot be shown.
    if (!identity) return false;
    for (const Entry& e : entries_) {
        if (e.identity && *e.identity == *identity) return true;
    }
    return false;
}

}  // namespace cardferry
