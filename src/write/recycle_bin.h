#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// Takes a file or folder off the disk into the Recycle Bin (the trash on Linux).
bool move_to_recycle_bin(const std::filesystem::path& path, std::string& error);

}  // namespace cardferry
