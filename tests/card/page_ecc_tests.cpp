#include "card/page_ecc.h"

#include <gtest/gtest.h>

#include <bitset>

namespace cardferry {
namespace {

// The ECC computed straight from its definition, bit by bit, with no tables: column parities
// over the bit positions selected by each mask, line parities over the byte positions.
Bytes ecc_by_definition(const Bytes& page) {
    Bytes spare(page.size() / 128 * 4, 0);
    auto odd = [](unsigned v) { return std::bitset<8>(v).count() % 2; };
    for (std::size_t k = 0; k < page.size() / 128; ++k) {
        unsigned column = 0x77;
        unsigned line0 = 0x7F, line1 = 0x7F;
        const unsigned masks[] = {0x55, 0x33, 0x0F, 0, 0xAA, 0xCC, 0xF0};
        for (unsigned i = 0; i < 128; ++i) {
            const unsigned b = page[k * 128 + i];
            for (unsigned bit = 0; bit < 7; ++bit) {
                if (masks[bit] != 0 && odd(b & masks[bit])) column ^= 1u << bit;
            }
            if (odd(b)) {
                line0 ^= ~i & 0xFF;
                line1 ^= i;
            }
        }
        spare[3 * k] = static_cast<std::uint8_t>(column);
        spare[3 * k + 1] = static_cast<std::uint8_t>(line0 & 0x7F);
        spare[3 * k + 2] = static_cast<std::uint8_t>(line1);
    }
    return spare;
}

TEST(PageEcc, ZeroPage) {
    const Bytes page(512, 0);
    const Bytes expected{0x77, 0x7F, 0x7F, 0x77, 0x7F, 0x7F, 0x77, 0x7F,
                         0x7F, 0x77, 0x7F, 0x7F, 0,    0,    0,    0};
    EXPECT_EQ(page_ecc(page.data(), 512), expected);
}

TEST(PageEcc, OneBitInEachChunkAgreesWithTheDefinition) {
    for (unsigned bit = 0; bit < 8; ++bit) {
        for (unsigned position : {0u, 1u, 63u, 64u, 127u}) {
            Bytes page(512, 0);
            for (unsigned k = 0; k < 4; ++k)
                page[k * 128 + (position + 17 * k) % 128] = std::uint8_t(1u << bit);
            EXPECT_EQ(page_ecc(page.data(), 512), ecc_by_definition(page))
                << "bit " << bit << " at " << position;
        }
    }
}

TEST(PageEcc, ArbitraryPagesAndSizesAgreeWithTheDefinition) {
    std::uint32_t x = 99;
    for (std::uint32_t len : {512u, 1024u, 8192u}) {
        Bytes page(len);
        for (auto& b : page)
            b = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
        Bytes expected = ecc_by_definition(page);
        expected.resize(spare_area_len(len), 0);
        EXPECT_EQ(page_ecc(page.data(), len), expected) << len;
    }
    EXPECT_EQ(spare_area_len(512), 16u);
    EXPECT_EQ(spare_area_len(1024), 32u);
    EXPECT_EQ(spare_area_len(600), 20u);  // every started 128 bytes
}

}  // namespace
}  // namespace cardferry
