#pragma once

#include <filesystem>
#include <vector>

namespace cardferry {

// The entries of one folder, one level, in the order of their names (name_before: without case,
// numbers as numbers), the same on every system and file system. A folder that
// cannot be opened gives none; an error while the listing goes on is raised as a file-system
// error ("directory_iterator::operator++"), since a half listing would silently hide saves.
std::vector<std::filesystem::directory_entry> list_folder(const std::filesystem::path& folder);

// The same for a folder known to be there (on a drive that may be pulled out or fail): one
// that cannot be opened is an error too ("directory_iterator::directory_iterator").
std::vector<std::filesystem::directory_entry> list_existing_folder(
    const std::filesystem::path& folder);

}  // namespace cardferry
