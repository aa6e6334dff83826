#include "os/folder_listing.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "base/name_order.h"
#include "os/faults.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// The file systems list in orders of their own (tmpfs the newest first, ext4 by hash, NTFS by
// its own collation): every listing is put in the one order of names, each name converted once.
std::vector<fs::directory_entry> in_name_order(std::vector<fs::directory_entry> entries) {
    std::vector<std::pair<std::string, std::size_t>> names;
    names.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        names.emplace_back(utf8_from_path(entries[i].path().filename()), i);
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return name_before(a.first, b.first); });
    std::vector<fs::directory_entry> sorted;
    sorted.reserve(entries.size());
    for (const auto& name : names)
        sorted.push_back(std::move(entries[name.second]));
    return sorted;
}

std::vector<fs::directory_entry> listing(const fs::path& folder, std::error_code& cannot_open) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    cannot_open = ec;
    if (ec) return entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        entries.push_back(*it);
        if (os::injected_failure(os::Step::list)) {
            ec = std::make_error_code(std::errc::io_error);
            break;
        }
    }
    if (ec) throw fs::filesystem_error("directory_iterator::operator++", folder, ec);
    return in_name_order(std::move(entries));
}

}  // namespace

std::vector<fs::directory_entry> list_folder(const fs::path& folder) {
    std::error_code ignored;
    return listing(folder, ignored);
}

std::vector<fs::directory_entry> list_folder(const fs::path& folder, std::error_code& cannot_open) {
    return listing(folder, cannot_open);
}

std::error_code folder_open_error(const fs::path& folder) {
    std::error_code ec;
    const fs::directory_iterator it(folder, ec);
    return ec;
}

std::vector<fs::directory_entry> list_existing_folder(const fs::path& folder) {
    std::error_code cannot_open;
    std::vector<fs::directory_entry> entries = listing(folder, cannot_open);
    if (cannot_open)
        throw fs::filesystem_error("directory_iterator::directory_iterator", folder, cannot_open);
    return entries;
}

}  // namespace cardferry
