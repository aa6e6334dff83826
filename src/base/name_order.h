#pragma once

#include <string_view>

namespace cardferry {

// The order in which every listing of the program shows names (cards, folders, profiles), the
// same on every system: letters compared without case (A to Z only), and a run of digits
// compared as the number it writes, so that Card1-2 comes before Card1-10 as a player counts.
// Names that this leaves equal ("card01" and "Card1") are told apart by fewer leading zeros
// first, then byte by byte, so that the order never depends on the order of listing.
bool name_before(std::string_view a, std::string_view b);

}  // namespace cardferry
