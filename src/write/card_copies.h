#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "write/card_transaction.h"

namespace cardferry {

// One earlier copy of a card that a change kept beside it: card.ps2.bak (number 1) or
// card.ps2.bak2, .bak3 ... (their number).
struct CardCopy {
    std::filesystem::path path;
    unsigned number = 1;
    std::int64_t time = 0;  // its last-write time, Unix seconds; 0 when unknown
    // The same time as finely as the file system keeps it (nanoseconds), which orders copies.
    std::int64_t time_ns = 0;
    std::uintmax_t size = 0;
};

// The card's earlier copies beside the card file itself (a link followed), newest first: by
// their time as finely as the file system keeps it (so the last one made comes first, though a
// gap in the numbers was filled in the same second), and among copies of the same time the
// higher number first, as the names were given (.bak10 after .bak9, never after .bak1). Only
// files of exactly those names count.
std::vector<CardCopy> card_copies(const std::filesystem::path& card);
// The same beside a card file found already (card_file of the card's name).
std::vector<CardCopy> card_copies(const CardFile& file);

}  // namespace cardferry
