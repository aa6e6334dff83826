/*
 * Follows a relative path one name at a time, each step starting where the last one ended. A
 * folder is listed only when the exact name is missing from it. Disk errors go unreported, and the
 * path returned may not exist.
 */
#include "os/path_case.h"

#include <optional>
#include <string>
#include <system_error>

#include "base/ascii_lower.h"
#include "base/name_order.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

bool there(const fs::path& path) {
    std::error_code ec;
    // symlink_status stops at the link itself, so a link that leads nowhere still counts.
    return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

// The entry of `folder` that `name` names without case, the first in name order; none when
// there is none or the folder cannot be listed.
std::optional<fs::path> entry_without_case(const fs::path& folder, const std::string& name) {
    const std::string wanted = ascii_lower(name);
    std::optional<std::string> best;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string each = utf8_from_path(it->path().filename());
        // Listings come in no set order; name_before picks between "Games" and "GAMES" the same
        // way each time.
        if (ascii_lower(each) == wanted && (!best || name_before(each, *best))) best = each;
    }
    if (!best) return std::nullopt;
    return folder / path_from_utf8(*best);
}

}  // namespace

fs::path find_without_case(const fs::path& base, const fs::path& relative) {
    fs::path found = base;
    bool lost = false;
    for (const fs::path& part : relative) {
        const fs::path next = found / part;
        // Listings leave out "." and "..", so these are joined without a search.
        if (lost || part == "." || part == ".." || part.empty() || there(next)) {
            found = next;
            continue;
        }
        const std::optional<fs::path> other = entry_without_case(found, utf8_from_path(part));
        lost = !other;
        found = other ? *other : next;
    }
    return found;
}

}  // namespace cardferry
