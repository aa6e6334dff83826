#include "actions/profile_saves.h"

#include "port/profiles.h"

namespace cardferry {

std::vector<std::string> profiles_in(const std::filesystem::path& game) {
    return list_profiles(saves_folder(game));
}

bool has_save_to_export(const std::filesystem::path& game, const std::string& profile) {
    return profile_has_save(game, profile);
}

}  // namespace cardferry
