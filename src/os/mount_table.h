#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cardferry::os {

// The mount points of a mount table (the text of /proc/self/mounts: one file system a line,
// its mount point the second field, blanks, tabs, line feeds and backslashes in it written as
// \040, \011, \012 and \134) that lie directly inside one of `parents`, in the table's order,
// each once. A mount point deeper down, or a parent itself, is not taken. (Linux only.)
std::vector<std::filesystem::path> mount_points_inside(
    const std::string& table, const std::vector<std::filesystem::path>& parents);

}  // namespace cardferry::os
