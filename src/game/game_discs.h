#pragma once

#include <array>
#include <string>

namespace cardferry {

// One released disc of the game: its serial (bytes 2 to 11 of its save folder's name), the
// region shown in a save's title, the label an export shows, the save folder its game reads
// (which an export writes) and the word of --disc that chooses it.
struct GameDisc {
    const char* serial;
    const char* region;
    const char* label;
    const char* folder;
    const char* key;
};

// The four released discs, in the order an export offers them and every text names them.
const std::array<GameDisc, 4>& game_discs();

// The disc whose key is exactly `key`, or none.
const GameDisc* find_disc(const std::string& key);

// The disc's boot file, as its startup line names it and Open PS2 Loader names its card and
// its settings: the serial with its '-' made '_' and a dot before its last two digits
// ("SLUS-29174" gives "SLUS_291.74").
std::string disc_startup(const GameDisc& disc);

// The game's title, as a memory-card device shows a game's folder of cards.
constexpr const char* game_title = "Roadvex: Nightrun 2";

// The discs' keys joined by `between`, `last` before the last one ("usa|europe|asia|korea"),
// and their labels so ("USA (SLUS-29174), Europe v1.00 and v2.00 (SLES-58246), ...").
std::string disc_keys(const std::string& between, const std::string& last);
std::string disc_labels(const std::string& between, const std::string& last);

}  // namespace cardferry
