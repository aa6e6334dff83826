#include "formats/zlib.h"

#include <algorithm>

namespace cardferry {

std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t modulus = 65521;
    // 5552 bytes is the longest run whose sums cannot pass 32 bits before they are reduced
    // (RFC 1950's NMAX).
    constexpr std::size_t run = 5552;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    while (size > 0) {
        const std::size_t n = std::min(size, run);
        for (std::size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= modulus;
        b %= modulus;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

}  // namespace cardferry
