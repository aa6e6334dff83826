#include "os/text.h"

namespace cardferry {

// Paths on Linux are byte strings, and the program's are UTF-8 already.
std::filesystem::path path_from_utf8(const std::string& text) {
    return std::filesystem::path(text);
}

std::string utf8_from_path(const std::filesystem::path& path) {
    return path.native();
}

}  // namespace cardferry
