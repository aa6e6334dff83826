#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace cardferry {

// The entries of one folder, one level, in the order of their names (name_before: without case,
// numbers as numbers), the same on every system and file system. A folder that
// cannot be opened gives none; an error while the listing goes on is raised as a file-system
// error ("directory_iterator::operator++"), since a half listing would silently hide saves.
std::vector<std::filesystem::directory_entry> list_folder(const std::filesystem::path& folder);

// The same, telling a folder that cannot be opened: none, and `cannot_open` says why (it is
// cleared for a folder that opened).
std::vector<std::filesystem::directory_entry> list_folder(const std::filesystem::path& folder,
                                                          std::error_code& cannot_open);

// Why a folder cannot be opened to be listed; empty (no error) when it opens. Nothing is listed.
std::error_code folder_open_error(const std::filesystem::path& folder);

// The same for a folder known to be there (on a drive that may be pulled out or fail): one
// that cannot be opened is an error too ("directory_iterator::directory_iterator").
std::vector<std::filesystem::directory_entry> list_existing_folder(
    const std::filesystem::path& folder);

}  // namespace cardferry
