#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// Text is UTF-8 everywhere in the program; paths are converted only here, at the boundary with
// the system (UTF-16 on Windows, where the system's own UTF-8 conversion is used).
std::filesystem::path path_from_utf8(const std::string& text);
std::string utf8_from_path(const std::filesystem::path& path);

}  // namespace cardferry
