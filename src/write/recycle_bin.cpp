/*
 * Believes a reported recycle only once path_exists finds nothing left at the absolute path; where
 * no absolute path can be made, the path is used as given.
 */
#include "write/recycle_bin.h"

#include <system_error>

#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

bool move_to_recycle_bin(const fs::path& path, std::string& error) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    if (os::recycle(absolute) && !path_exists(absolute)) return true;
    error = "cannot move " + utf8_from_path(absolute) + " to the Recycle Bin";
    return false;
}

}  // namespace cardferry
