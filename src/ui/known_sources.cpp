/*
 * Remembers paths and tells whether a new one leads to the same object. Adding takes a snapshot of
 * the disk's data; a query tries equal paths first, then compares snapshots, and asks the disk for
 * identity only where those agree.
 */
#include "ui/known_sources.h"

#include <system_error>

namespace cardferry::ui {

namespace fs = std::filesystem;

bool KnownSources::Look::operator==(const Look& other) const {
    // An unknown look equals nothing, not even itself.
    return known && other.known && type == other.type && size == other.size &&
           written == other.written;
}

KnownSources::Look KnownSources::look_at(const fs::path& path) {
    std::error_code error;
    Look look;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return look;  // sameness cannot be tested: different
    look.type = status.type();
    if (fs::is_regular_file(status)) {
        look.size = fs::file_size(path, error);
        if (error) return look;
    }
    // A folder gets here with size 0, so its type and time decide.
    look.written = fs::last_write_time(path, error);
    if (error) return look;
    look.known = true;
    return look;
}

void KnownSources::add(const fs::path& path) {
    entries_.push_back({path, look_at(path)});
}

bool KnownSources::holds(const fs::path& path) const {
    for (const Entry& e : entries_) {
        if (e.path == path) return true;
    }
    const Look look = look_at(path);
    for (const Entry& e : entries_) {
        if (!(e.look == look)) continue;
        std::error_code error;
        if (fs::equivalent(path, e.path, error) && !error) return true;
    }
    return false;
}

}  // namespace cardferry::ui
