#include "os/folder_listing.h"

#include <system_error>

#include "os/faults.h"

namespace cardferry {

namespace fs = std::filesystem;

std::vector<fs::directory_entry> list_folder(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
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
    return entries;
}

}  // namespace cardferry
