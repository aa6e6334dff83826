#include "actions/profile_saves.h"

#include <exception>
#include <functional>
#include <string_view>

#include "card/game_save.h"
#include "os/file_reading.h"
#include "os/text.h"
#include "port/profiles.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

std::size_t hash_of(const Bytes& bytes) {
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<std::string> profiles_in(const fs::path& game) {
    return list_profiles(saves_folder(game));
}

bool has_save_to_export(const fs::path& game, const std::string& profile) {
    return profile_has_save(game, profile);
}

ProfileSaves::ProfileSaves(const fs::path& game) {
    if (game.empty()) return;
    const fs::path saves = saves_folder(game);
    std::vector<std::string> names;
    // A mark is a help, not a need: profiles that cannot be listed leave the saves unmarked,
    // and the profiles list says why.
    try {
        names = list_profiles(saves);
    } catch (const std::exception&) {
        return;
    }
    for (std::string& name : names) {
        Bytes save;
        if (!read_whole_file(saves / path_from_utf8(name) / "save.dat", save) ||
            !is_game_save(save))
            continue;
        by_hash_.emplace(hash_of(save), saves_.size());
        saves_.push_back(std::move(save));
        names_.push_back(std::move(name));
    }
}

std::string ProfileSaves::holder(const Bytes& save) const {
    if (saves_.empty()) return {};
    std::size_t first = saves_.size();
    const auto [from, to] = by_hash_.equal_range(hash_of(save));
    for (auto it = from; it != to; ++it) {
        if (it->second < first && saves_[it->second] == save) first = it->second;
    }
    return first < saves_.size() ? names_[first] : std::string();
}

void mark_profile_saves(const fs::path& game, std::vector<Found>& found) {
    const ProfileSaves profiles(game);
    for (Found& f : found) {
        f.profile_has = f.reason.empty() ? profiles.holder(f.data) : std::string();
    }
}

}  // namespace cardferry
