#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// What a path is, following links; a status that cannot be read counts as no.
bool is_folder(const std::filesystem::path& path);
bool is_regular(const std::filesystem::path& path);
// True when the path's status is known and it is there.
bool path_exists(const std::filesystem::path& path);

// A path with `suffix` (UTF-8) appended to its full text (not replacing its extension).
std::filesystem::path with_suffix(const std::filesystem::path& path, const std::string& suffix);

}  // namespace cardferry
