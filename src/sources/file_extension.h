#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// The extension of a path's last component: the part from its last dot, the dot included,
// with the letters A to Z lower-cased, so ".PS2" and ".ps2" are one. A name without a dot, or
// a dot-file such as ".ps2" alone, has none.
std::string lowered_extension(const std::filesystem::path& path);

}  // namespace cardferry
