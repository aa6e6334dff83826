#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cardferry {

// The port's profiles in the game folder, sorted by their bytes (see list_profiles).
std::vector<std::string> profiles_in(const std::filesystem::path& game);

// Whether the profile has the save an export reads.
bool has_save_to_export(const std::filesystem::path& game, const std::string& profile);

}  // namespace cardferry
