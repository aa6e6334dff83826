#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace cardferry {

// The game's save file: exactly this long, and its first little-endian word says so too.
constexpr std::uint32_t game_save_len = 70880;

// True for the game's own save file, the bytes a profile's save.dat holds.
bool is_game_save(ByteSpan data);

}  // namespace cardferry
