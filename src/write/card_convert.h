#pragma once

// A card written again in its other form: the pages' data alone (memory-card devices, loaders)
// or every page with its ECC spare area (PCSX2).
#include <filesystem>
#include <string>

#include "base/bytes.h"

namespace cardferry {

// What a conversion made: whether the new card has the ECC area, its size, and the number of
// folders on it that it was checked to hold byte for byte.
struct Converted {
    bool with_ecc = false;
    std::uintmax_t size = 0;
    std::size_t folders = 0;
};

// The card image `image` in the other form, read back through the card reader and found to
// hold every folder of the root, with every file, byte for byte as the original does. Throws
// Bad with the reason (no card, a damaged card, a read-back that differs).
Bytes converted_card(const Bytes& image, Converted& made);

// Makes at `target`, where nothing may be, the card `source` in the other form, which the
// target's extension must name (.ps2 and .vm2 with the ECC area, .mcd, .mc2, .bin and .vmc
// without). The card is checked before it is put in place, and put there without replacing
// anything. On failure `error` says why and nothing is left; the source is only read.
bool convert_card(const std::filesystem::path& source, const std::filesystem::path& target,
                  Converted& made, std::string& error);

}  // namespace cardferry
