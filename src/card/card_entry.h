#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"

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

}  // namespace cardferry
