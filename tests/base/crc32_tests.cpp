/*
 * Checks crc32 against the values zlib gives, over short texts, the 256 byte values and a run of
 * zeros, and then checks that a sum can be carried on from one piece of the data to the next.
 */
#include "base/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

std::uint32_t crc_of(const std::string& text) {
    return crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

struct CrcCase {
    const char* text;
    std::uint32_t crc;
};

TEST(Crc32, GivesTheKnownValues) {
    // The check values of zlib's crc32 (python3 -c "import zlib; print(hex(zlib.crc32(b'...')))").
    const CrcCase cases[] = {
        {"", 0x00000000},
        {"a", 0xE8B7BE43},
        {"abc", 0x352441C2},
        {"123456789", 0xCBF43926},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339},
    };
    for (const CrcCase& c : cases)
        EXPECT_EQ(crc_of(c.text), c.crc) << c.text;
}

// Between them the 256 different bytes use the whole range of a byte, including those from 0x80
// up, which plain text does not reach.
TEST(Crc32, CoversEveryByteValue) {
    std::uint8_t all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(crc32(all, sizeof all), 0x29058C73u);
    const std::uint8_t zeros[32] = {};
    EXPECT_EQ(crc32(zeros, sizeof zeros), 0x190A55ADu);
}

TEST(Crc32, GoesOnFromAnEarlierResult) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // Both ends count: at split 0 the first part is empty and its result must be a fresh start,
    // and at the full length the empty second part must hand the earlier result back unchanged.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        EXPECT_EQ(crc32(bytes + split, text.size() - split, crc32(bytes, split)), 0x414FA339u)
            << split;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
