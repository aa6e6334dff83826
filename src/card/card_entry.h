#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "card/ps2_time.h"

namespace cardferry {

// One directory entry as read.
struct CardEntry {
    std::uint16_t mode = 0;
    std::uint32_t length = 0;
    std::uint32_t cluster = 0;
    int second = 0, minute = 0, hour = 0, day = 0, month = 0, year = 0;  // modified, Japan time
    std::string name;
};

// The fields of the 512-byte directory entry at the start of `entry`, for the reader and the
// writer alike.
CardEntry decode_entry(const ByteView& entry);

// The fields a directory entry is written with; every other byte of its 512 is zero. The card
// writer, the card formatter and the .psu writer (whose entries are laid out as on a card) all
// write their entries so.
struct EntryFields {
    std::uint16_t mode = 0;
    std::uint32_t length = 0;
    Ps2Timestamp created{};
    std::uint32_t cluster = 0;
    std::uint32_t dir_entry = 0;
    Ps2Timestamp modified{};
    std::string name;  // cut to the 32-byte field, zero-padded
};

// Writes the entry at byte `at` of `out`, which must hold all of its 512 bytes.
void encode_entry(Bytes& out, std::size_t at, const EntryFields& fields);

}  // namespace cardferry
