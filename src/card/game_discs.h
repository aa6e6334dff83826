#pragma once

#include <array>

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

// The four released discs, in the order an export offers them.
const std::array<GameDisc, 4>& game_discs();

}  // namespace cardferry
