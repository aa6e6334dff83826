#pragma once

#include <cstddef>
#include <cstdint>

namespace cardferry {

// The CRC-32 of zlib and Ethernet (the reflected IEEE polynomial 0xEDB88320, initial value
// 0xFFFFFFFF, result inverted), which the .max header carries. Pass the result of one call as
// `crc` to go on over more bytes: crc32(b, nb, crc32(a, na)) is the CRC-32 of a then b.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace cardferry
