#include "os/folder_listing.h"

#include <system_error>

#include "os/faults.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

std::vector<fs::directory_entry> listing(const fs::path& folder, bool must_open) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (must_open)
            throw fs::filesystem_error("directory_iterator::directory_iterator", folder, ec);
        return entries;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        entries.push_back(*it);
        if (os::injected_failure(os::Step::list)) {
            ec = std::make_error_code(std::errc::io_error);
            break;
        }
    }
    if (ec) throw fs::filesystem_error("directory_iterator::operator++", folder, ec);
    return entries;
}

}  // namespace

std::vector<fs::directory_entry> list_folder(const fs::path& folder) {
    return listing(folder, false);
}

std::vector<fs::directory_entry> list_existing_folder(const fs::path& folder) {
    return listing(folder, true);
}

}  // namespace cardferry
