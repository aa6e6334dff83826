#include "base/crc32.h"

#include <array>

namespace cardferry {

namespace {

constexpr std::uint32_t polynomial = 0xEDB88320;  // IEEE 802.3, bits reversed

// The remainder of every byte value, worked out by the compiler: constant data, nothing filled
// at run time.
constexpr std::array<std::uint32_t, 256> make_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? polynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> remainders = make_table();

}  // namespace

// The order of zlib's crc32, which readers of this checksum know.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // The register is kept inverted between calls, so that a result can be carried on.
    std::uint32_t c = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        c = remainders[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

}  // namespace cardferry
