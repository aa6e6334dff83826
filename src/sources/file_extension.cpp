#include "sources/file_extension.h"

#include "base/ascii_lower.h"
#include "os/text.h"

namespace cardferry {

std::string lowered_extension(const std::filesystem::path& path) {
    const std::string name = utf8_from_path(path.filename());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return ascii_lower(name.substr(dot));
}

}  // namespace cardferry
