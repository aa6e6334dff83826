#include "write/write_and_replace.h"

#include <system_error>

#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Anything of that name, a dangling link too.
bool has_entry(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

std::string write_refusal(const fs::path& target, const std::string& reason) {
    // The folder the file goes into, as the user named it: the temporary file is the program's
    // own business, the folder is what the user can mend.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (status.type() == fs::file_type::not_found)
        return "the folder " + utf8_from_path(folder) + " does not exist";
    if (!ec && !fs::is_directory(status)) return utf8_from_path(folder) + " is not a folder";
    return "cannot write in " + utf8_from_path(folder) + ": " + reason;
}

fs::path temporary_path(const fs::path& target, unsigned attempt) {
    const std::string suffix = ".cardferry-unfinished";
    return with_suffix(target, attempt == 0 ? suffix : suffix + "-" + std::to_string(attempt + 1));
}

bool write_and_replace(const fs::path& target, const Bytes& bytes, bool replace,
                       std::string& error) {
    // Names left by runs that crashed are taken in turn; past this many, something is wrong
    // with the folder rather than unlucky.
    constexpr unsigned max_attempts = 100;
    fs::path temporary;
    os::TemporaryWrite written = os::TemporaryWrite::name_taken;
    std::string reason;
    for (unsigned attempt = 0; attempt < max_attempts; ++attempt) {
        temporary = temporary_path(target, attempt);
        written = os::write_temporary(temporary, bytes, reason);
        if (written != os::TemporaryWrite::name_taken) break;
    }
    if (written == os::TemporaryWrite::name_taken) {
        error = "cannot write " + utf8_from_path(temporary);
        return false;
    }
    if (written != os::TemporaryWrite::written) {
        error = write_refusal(target, reason);
        return false;
    }
    std::error_code ec;
    if (!os::move_into_place(temporary, target, replace)) {
        // Without replace, the hint says that a file is in the way only when one is: a move
        // can fail for other reasons too, and a file that is not there must not be claimed.
        const char* hint = replace             ? " (is it open in an emulator?)"
                           : has_entry(target) ? " (there is such a file)"
                                               : "";
        error = "cannot put " + utf8_from_path(target) + " in place" + hint;
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace cardferry
