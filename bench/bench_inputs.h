#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry::bench {

// The time every benchmark save carries: 2003-01-05 18:30 in Japan.
constexpr std::int64_t bench_saved = 1041759000;

// The ten save folders of the game on a benchmark card: the four discs' folders, then six more
// of the same pattern. The Europe disc's folder, the one an export for Europe replaces, is the
// second.
std::vector<std::string> bench_folder_names();

// The save a game folder's profile would export for the Europe disc: the game's 70880-byte
// save, the icon.sys the export builds and the game's icon, every time bench_saved.
OutSave europe_out_save(std::uint32_t seed);

// An 8 MiB card as PCSX2 formats it (with the spare area and its ECC on every page when `ecc`)
// holding the ten folders, each with a save of its own, the icon.sys and the icon, written the
// way an export writes them.
Bytes card_with_ten_saves(bool ecc);

// A card as a player's is more likely to be: the four discs' folders of the game, and six other
// games' saves of 8 KB to 250 KB between them, each with its icon.sys and icon.
Bytes card_with_mixed_saves(bool ecc);

}  // namespace cardferry::bench
