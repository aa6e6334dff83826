#pragma once

#include <cstddef>

namespace cardferry {

// The game's own limit on a profile's name, in letters (the bytes of its UTF-8 text): the
// name check refuses a longer one, and the window's name field takes no more.
constexpr std::size_t profile_name_max_letters = 15;

}  // namespace cardferry
