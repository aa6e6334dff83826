#pragma once

#include <cstddef>
#include <cstdint>

namespace cardferry {

// The Adler-32 checksum of RFC 1950 (initial value 1), which a zlib stream carries at its end:
// the .cbs writer writes it, the reader checks it.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

}  // namespace cardferry
