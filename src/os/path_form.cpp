#include "os/path_form.h"

namespace cardferry {

namespace fs = std::filesystem;

fs::path normal_form(const fs::path& path) {
    fs::path out = path.lexically_normal();
    // "memcards/" is "memcards"; "/" and "C:\" stay roots.
    while (out.has_relative_path() && !out.has_filename())
        out = out.parent_path();
    return out;
}

}  // namespace cardferry
