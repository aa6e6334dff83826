#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "card/save_folder.h"
#include "game/game_save.h"
#include "sources/found.h"

namespace cardferry {

// The reason of a source without any save folder of the game.
constexpr const char* no_game_save = "no Nightrun 2 save in it";

// The region text of a save folder name's disc serial (bytes 2 to 11), or the serial itself.
std::string region_of(const std::string& folder_name);

// Keeps the game's save folders among those read from one source and appends one Found for
// each (ready, or with the reason it is not); a source with none gets one LookedAt instead.
// The folders are taken over: a ready save's bytes move into its Found, uncopied.
void recognise_saves(std::vector<Found>& found, const std::string& kind_text,
                     const std::filesystem::path& source, SourceKind kind,
                     std::vector<SaveFolder> folders, std::int64_t fallback_time,
                     std::vector<LookedAt>& looked_at);

}  // namespace cardferry
