#include "formats/zlib.h"

#include <algorithm>

namespace cardferry {

namespace {

// 0x78 0x01: deflate with a 32 KiB window, no preset dictionary, the lowest level; 0x7801 is
// a multiple of 31 as the header check requires.
constexpr std::uint8_t zlib_cmf = 0x78;
constexpr std::uint8_t zlib_flg = 0x01;

constexpr std::size_t max_stored_block = 65535;  // LEN is 16 bits
constexpr std::uint8_t stored_block = 0x00;      // BFINAL 0, BTYPE 00
constexpr std::uint8_t final_stored_block = 0x01;

void append_u16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

Bytes zlib_stored(const Bytes& data) {
    const std::size_t blocks =
        std::max<std::size_t>(1, (data.size() + max_stored_block - 1) / max_stored_block);
    Bytes out;
    out.reserve(2 + blocks * 5 + data.size() + 4);
    out.push_back(zlib_cmf);
    out.push_back(zlib_flg);

    // An empty input still needs one final block, of length 0.
    std::size_t q = 0;
    do {
        const std::size_t n = std::min(max_stored_block, data.size() - q);
        out.push_back(q + n == data.size() ? final_stored_block : stored_block);
        append_u16(out, static_cast<std::uint16_t>(n));
        append_u16(out, static_cast<std::uint16_t>(~n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(q),
                   data.begin() + static_cast<std::ptrdiff_t>(q + n));
        q += n;
    } while (q < data.size());

    const std::uint32_t check = adler32(data.data(), data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(check >> shift));
    return out;
}

}  // namespace cardferry
