#include "card/page_ecc.h"

#include <gtest/gtest.h>

#include <bitset>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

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

// The driver's correction, bit by bit: every single flipped bit of a page's data or of its
// spare area is set right (the four bytes after the ECC carry nothing), and two flipped bits in
// one chunk, in its data or its ECC bytes, cannot be corrected and leave the page as it was.
TEST(PageEcc, CorrectsEveryFlippedBitAndNoTwoInAChunk) {
    Bytes page(512);
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<std::uint8_t>(i * 37 + (i >> 3));
    const Bytes spare = page_ecc(page.data(), 512);
    ASSERT_EQ(spare.size(), 16u);
    for (std::size_t bit = 0; bit < (512 + 16) * 8; ++bit) {
        Bytes data = page;
        Bytes ecc = spare;
        const bool in_data = bit < 512 * 8;
        std::uint8_t& byte = in_data ? data[bit / 8] : ecc[bit / 8 - 512];
        byte ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const EccCheck expected =
            !in_data && bit / 8 - 512 >= 12 ? EccCheck::clean : EccCheck::corrected;
        ASSERT_EQ(correct_page(data.data(), 512, ecc.data()), expected) << "bit " << bit;
        ASSERT_EQ(data, page) << "bit " << bit;
    }
    const std::pair<std::size_t, std::size_t> pairs[] = {{0, 1},
                                                         {0, 8},
                                                         {7, 1023},
                                                         {130 * 8, 131 * 8 + 5},
                                                         {100, 512 * 8 + 3},
                                                         {512 * 8, 512 * 8 + 9},
                                                         {511 * 8 + 7, 512 * 8 + 3 * 8 * 3 + 2}};
    for (const auto& [one, two] : pairs) {
        Bytes data = page;
        Bytes ecc = spare;
        for (const std::size_t bit : {one, two}) {
            std::uint8_t& byte = bit < 512 * 8 ? data[bit / 8] : ecc[bit / 8 - 512];
            byte ^= static_cast<std::uint8_t>(1u << (bit % 8));
        }
        const Bytes as_flipped = data;
        EXPECT_EQ(correct_page(data.data(), 512, ecc.data()), EccCheck::uncorrectable)
            << one << " and " << two;
        EXPECT_EQ(data, as_flipped) << one << " and " << two;
    }
}

// A syndrome shaped like one flipped data bit but naming a byte position of eight bits (bit 7
// of the line parities differs) is no data bit: setting "byte 250" of a 128-byte chunk right
// wrote outside it (found by the fuzz target).
TEST(PageEcc, ASyndromePastTheChunkIsNotCorrected) {
    Bytes page(512, 0x33);
    Bytes spare = page_ecc(page.data(), 512);
    spare[0] ^= 0x07;
    spare[1] ^= 0x80 | 0x05;
    spare[2] ^= 0x80 | (0x05 ^ 0x7F);
    const Bytes before = page;
    EXPECT_EQ(correct_page(page.data(), 512, spare.data()), EccCheck::uncorrectable);
    EXPECT_EQ(page, before);
}

// A page with one chunk to correct and a later one beyond correction is left whole as it was.
TEST(PageEcc, AnUncorrectableChunkLeavesTheWholePageAsItWas) {
    Bytes page(512, 0x5A);
    const Bytes spare = page_ecc(page.data(), 512);
    page[3] ^= 0x04;
    page[300] ^= 0x03;
    const Bytes flipped = page;
    EXPECT_EQ(correct_page(page.data(), 512, spare.data()), EccCheck::uncorrectable);
    EXPECT_EQ(page, flipped);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
