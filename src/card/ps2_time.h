#pragma once

#include <array>
#include <cstdint>

namespace cardferry {

// PS2 timestamps are 8 bytes of civil time in Japan (UTC+9): byte 0 unused, then seconds,
// minutes, hours, day of month, month, and the year as a little-endian u16.
using Ps2Timestamp = std::array<std::uint8_t, 8>;

// Unix seconds of a valid timestamp (years 1995 to 2199); 0, "time unknown", otherwise.
std::int64_t ps2_time_to_unix(int second, int minute, int hour, int day, int month, int year);

// The same conversion from the 8 bytes as they are stored.
std::int64_t ps2_time_to_unix(const std::uint8_t* timestamp);

// The timestamp of Unix seconds t, in Japan time.
Ps2Timestamp ps2_time_from_unix(std::int64_t t);

}  // namespace cardferry
