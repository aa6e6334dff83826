/*
 * Checks a writer of zlib streams made only of stored blocks, and the Adler-32 sum that closes
 * them. Small inputs are compared with whole streams written out by hand, a 70000-byte input is
 * taken apart block by block, and sizes around the block limit are inflated back to their input.
 */
#include "formats/zlib.h"

#include <gtest/gtest.h>

#include <string>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// The i / 251 term shifts the bytes, since i * 131 alone repeats every 256; a block copied from
// the wrong offset is then less likely to match.
Bytes pattern(std::size_t size) {
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(i * 131 + i / 251);
    return data;
}

TEST(ZlibStored, WritesOneFinalStoredBlockAndTheAdlerTrailer) {
    const Bytes abc = {'a', 'b', 'c'};
    // After the two header bytes come the final-block byte, LEN 3 and its complement 0xFFFC, both
    // low byte first. The Adler sums are 1 + 97 + 98 + 99 = 0x127 and 98 + 196 + 295 = 0x24D,
    // stored high byte first.
    const Bytes expected = {0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF,
                            0x61, 0x62, 0x63, 0x02, 0x4D, 0x01, 0x27};
    EXPECT_EQ(zlib_stored(abc), expected);
}

TEST(ZlibStored, WritesOneEmptyFinalBlockForNothing) {
    const Bytes expected = {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(zlib_stored({}), expected);
}

TEST(ZlibStored, SplitsIntoBlocksOfAtMost65535Bytes) {
    const Bytes data = pattern(70000);
    const Bytes z = zlib_stored(data);
    ASSERT_EQ(z.size(), 2 + 5 + 65535 + 5 + 4465 + 4u);
    // The first block: not final, LEN 65535, NLEN 0.
    EXPECT_EQ(Bytes(z.begin() + 2, z.begin() + 7), (Bytes{0x00, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(Bytes(z.begin() + 7, z.begin() + 7 + 65535),
              Bytes(data.begin(), data.begin() + 65535));
    // The second and last: LEN 4465 (0x1171).
    const std::size_t second = 7 + 65535;
    EXPECT_EQ(Bytes(z.begin() + second, z.begin() + second + 5),
              (Bytes{0x01, 0x71, 0x11, 0x8E, 0xEE}));
    const std::uint32_t check = adler32(data.data(), data.size());
    EXPECT_EQ(Bytes(z.end() - 4, z.end()),
              (Bytes{static_cast<std::uint8_t>(check >> 24), static_cast<std::uint8_t>(check >> 16),
                     static_cast<std::uint8_t>(check >> 8), static_cast<std::uint8_t>(check)}));
}

TEST(ZlibStored, InflatesBackToItsInput) {
    // The sizes lie on both sides of one full block (65535) and of two (131070).
    for (std::size_t size : {0u, 1u, 65534u, 65535u, 65536u, 131070u, 131071u, 200000u}) {
        SCOPED_TRACE(size);
        const Bytes data = pattern(size);
        const Bytes z = zlib_stored(data);
        // The division rounds up, so 65535 bytes take one block and 65536 take two; max gives
        // empty input its one block.
        EXPECT_EQ(z.size(), 2 + 5 * std::max<std::size_t>(1, (size + 65534) / 65535) + size + 4);
        EXPECT_EQ(inflate_zlib(z, size), data);
        EXPECT_EQ(inflate_zlib(z, size + 10), data);  // the final bit ends it
    }
}

TEST(Adler32, MatchesKnownValues) {
    struct Case {
        Bytes data;
        std::uint32_t adler;
    };
    Bytes counting;
    for (int k = 0; k < 300; ++k) {
        for (int b = 0; b < 256; ++b)
            counting.push_back(static_cast<std::uint8_t>(b));
    }
    const std::string wikipedia = "Wikipedia";
    // For the 0xFF case the low sum is 1 + 100000 * 255 = 25500001, which modulo 65521 is 12332,
    // or 0x302C.
    const Case cases[] = {
        {{}, 0x00000001},
        {{'a', 'b', 'c'}, 0x024D0127},
        {Bytes(wikipedia.begin(), wikipedia.end()), 0x11E60398},
        {counting, 0x09F872BC},             // 76800 bytes (python's zlib.adler32)
        {Bytes(100000, 0xFF), 0x149A302C},  // sums that wrap many times
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        EXPECT_EQ(adler32(c.data.data(), c.data.size()), c.adler);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
