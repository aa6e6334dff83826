#include "actions/profile_saves.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "game/game_save.h"
#include "os/file_reading.h"
#include "os/text.h"
#include "port/profiles.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// A save's key for the lookup: its length and the 8-byte words of its first and last 64 bytes
// and one word in every 2048 bytes between them, mixed as they are read. Hashing every byte of
// every save found was most of what the mark cost (a listing of 1000 saves took 17% longer with
// 50 profiles than with none). Saves of one key are still compared byte for byte, so a key
// shared by saves that differ elsewhere costs only that compare.
constexpr std::size_t key_ends = 64, key_stride = 2048, key_word = 8;

std::size_t hash_of(const Bytes& bytes) {
    constexpr std::size_t ends = key_ends, stride = key_stride, word = key_word;
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
    const auto mix = [&h, &bytes](std::size_t at) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + at, std::min(key_word, bytes.size() - at));
        h = (h ^ w) * 0x100000001b3ULL;
        h ^= h >> 29;
    };
    const std::size_t size = bytes.size();
    if (size <= 2 * ends + stride) {
        for (std::size_t at = 0; at < size; at += word)
            mix(at);
    } else {
        for (std::size_t at = 0; at < ends; at += word)
            mix(at);
        for (std::size_t at = ends; at + word <= size - ends; at += stride)
            mix(at);
        for (std::size_t at = size - ends; at < size; at += word)
            mix(at);
    }
    return static_cast<std::size_t>(h);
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
    // Each file is read into one buffer kept from one to the next (the system's copy into it is
    // quicker than into fresh memory of its own), and only a save of the game is kept.
    FileBuffer buffer;
    for (std::string& name : names) {
        if (!buffer.read(profile_save_file(saves, name)) || !is_game_save(buffer.bytes())) continue;
        const ByteSpan read = buffer.bytes();
        Bytes save(read.data(), read.data() + read.size());
        // A save that an earlier profile has already is never that of a later one's mark:
        // kept once, a save found is compared with it once.
        const std::size_t key = hash_of(save);
        if (index_of(key, save) < saves_.size()) continue;
        by_hash_.emplace(key, saves_.size());
        saves_.push_back(std::move(save));
        names_.push_back(std::move(name));
    }
}

std::size_t ProfileSaves::index_of(std::size_t key, const Bytes& save) const {
    std::size_t first = saves_.size();
    const auto [from, to] = by_hash_.equal_range(key);
    for (auto it = from; it != to; ++it) {
        if (it->second < first && saves_[it->second] == save) first = it->second;
    }
    return first;
}

std::string ProfileSaves::holder(const Bytes& save) const {
    if (saves_.empty()) return {};
    const std::size_t first = index_of(hash_of(save), save);
    return first < saves_.size() ? names_[first] : std::string();
}

void mark_profile_saves(const fs::path& game, std::vector<Found>& found) {
    const ProfileSaves profiles(game);
    for (Found& f : found) {
        f.profile_has = f.reason.empty() ? profiles.holder(f.data) : std::string();
    }
}

}  // namespace cardferry
