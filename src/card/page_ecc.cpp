#include "card/page_ecc.h"

#include <array>

#include "card/card_format.h"

namespace cardferry {
namespace {

struct EccTables {
    std::array<std::uint8_t, 256> parity{};
    std::array<std::uint8_t, 256> column_parity{};

    EccTables() {
        for (unsigned b = 0; b < 256; ++b) {
            unsigned ones = 0;
            for (unsigned v = b; v != 0; v >>= 1)
                ones += v & 1;
            parity[b] = static_cast<std::uint8_t>(ones & 1);
        }
        for (unsigned b = 0; b < 256; ++b) {
            column_parity[b] = static_cast<std::uint8_t>(
                parity[b & 0x55] | parity[b & 0x33] << 1 | parity[b & 0x0F] << 2 |
                parity[b & 0xAA] << 4 | parity[b & 0xCC] << 5 | parity[b & 0xF0] << 6);
        }
    }
};

// Built once, on first use, and only read afterwards.
const EccTables& tables() {
    static const EccTables t;
    return t;
}

}  // namespace

std::size_t spare_area_len(std::uint32_t page_len) {
    return std::size_t{(page_len + card_format::ecc_chunk - 1) / card_format::ecc_chunk} *
           card_format::ecc_bytes_per_chunk;
}

Bytes page_ecc(const std::uint8_t* page, std::uint32_t page_len) {
    const EccTables& t = tables();
    Bytes spare(spare_area_len(page_len), 0);
    const std::uint32_t chunks = page_len / card_format::ecc_chunk;
    for (std::uint32_t k = 0; k < chunks; ++k) {
        const std::uint8_t* chunk = page + std::size_t{k} * card_format::ecc_chunk;
        std::uint8_t column = 0x77;
        std::uint8_t line0 = 0x7F;
        std::uint8_t line1 = 0x7F;
        for (std::uint32_t i = 0; i < card_format::ecc_chunk; ++i) {
            const std::uint8_t b = chunk[i];
            column ^= t.column_parity[b];
            if (t.parity[b]) {
                line0 ^= static_cast<std::uint8_t>(~i);
                line1 ^= static_cast<std::uint8_t>(i);
            }
        }
        const std::size_t at = std::size_t{3} * k;
        spare[at] = column;
        spare[at + 1] = line0 & 0x7F;
        spare[at + 2] = line1;
    }
    return spare;
}

}  // namespace cardferry
