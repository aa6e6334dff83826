#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "actions/outcome.h"

namespace cardferry {

// What a conversion made, when it was done: the new card's form and size, and the number of the
// card's folders it was read back holding byte for byte.
struct CardConversion {
    Outcome outcome;
    bool with_ecc = false;
    std::uintmax_t size = 0;
    std::size_t folders = 0;
};

// A card written again at `target` in its other form (the ECC area dropped, or computed and
// added), where nothing is, and checked by reading it back.
CardConversion convert_card_file(const std::filesystem::path& source,
                                 const std::filesystem::path& target);

// Whether the card image at `card` has the ECC area after every page; none where it is no card
// that reads (it cannot be converted then).
std::optional<bool> card_has_ecc(const std::filesystem::path& card);

}  // namespace cardferry
