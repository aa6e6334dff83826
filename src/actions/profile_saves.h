#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "sources/found.h"

namespace cardferry {

// The port's profiles in the game folder, sorted by their bytes (see list_profiles).
std::vector<std::string> profiles_in(const std::filesystem::path& game);

// Whether the profile has the save an export reads.
bool has_save_to_export(const std::filesystem::path& game, const std::string& profile);

// The saves the port's profiles have, read once, to tell which found saves a profile has
// already: a found save is looked up by a hash of a sample of its bytes, and only a save of the
// same hash is compared byte for byte. Profiles of the same save keep it once, for the first.
class ProfileSaves {
  public:
    // Reads every profile's save.dat of the game folder; a profile without one, or a folder
    // that cannot be listed, adds nothing.
    explicit ProfileSaves(const std::filesystem::path& game);

    // The first profile, in the profiles' order, whose save is exactly `save`; empty for none.
    std::string holder(const Bytes& save) const;

  private:
    // The index in saves_ of the first save of that key equal to `save`; saves_.size() for none.
    std::size_t index_of(std::size_t key, const Bytes& save) const;

    std::vector<std::string> names_;
    std::vector<Bytes> saves_;
    std::unordered_multimap<std::size_t, std::size_t> by_hash_;  // hash -> index in saves_
};

// Marks each ready save of the list that a profile has already (its `profile_has`), reading
// the profiles once.
void mark_profile_saves(const std::filesystem::path& game, std::vector<Found>& found);

}  // namespace cardferry
