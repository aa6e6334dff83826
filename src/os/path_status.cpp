/*
 * The checks use the error_code overloads, so a path whose status cannot be read gives false, not
 * an exception.
 */
#include "os/path_status.h"

#include <system_error>

#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

bool is_folder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::status(path, ec));
}

bool is_regular(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

bool path_exists(const fs::path& path) {
    std::error_code ec;
    const fs::file_status s = fs::status(path, ec);
    // A status of unknown type passes exists even when reading it failed; ec rules that out.
    return !ec && fs::exists(s);
}

fs::path with_suffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    // += adds no separator: "a.ps2" and ".bak" give "a.ps2.bak".
    result += path_from_utf8(suffix);
    return result;
}

}  // namespace cardferry
