#include "formats/lzari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/lzari_fixtures.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

using test::fixture;
using test::read_file;

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Bytes random_bytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    std::generate(out.begin(), out.end(),
                  [&rng] { return static_cast<std::uint8_t>(rng() >> 24); });
    return out;
}

// Bytes drawn from a few values with skewed odds: many short matches and a handful of
// frequent literals, which keeps reordering the character model.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Bytes skewed_bytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) {
        const std::uint32_t x = rng() % 100;
        b = x < 60 ? 'a' : x < 85 ? 'b' : x < 95 ? 'c' : static_cast<std::uint8_t>(rng() >> 24);
    }
    return out;
}

TEST(LzariEncode, MatchesTheReferenceEncoderByteForByte) {
    SKIP_WITHOUT_FIXTURES();
    const std::vector<test::LzariPair> pairs = test::lzari_fixture_pairs();
    ASSERT_GE(pairs.size(), 7u);
    for (const test::LzariPair& p : pairs)
        EXPECT_EQ(lzari_encode(p.plain), p.stream) << p.name;
}

TEST(LzariEncode, EmptyInputGivesNothing) {
    EXPECT_TRUE(lzari_encode(Bytes{}).empty());
}

struct RoundTrip {
    const char* what;
    Bytes input;
};

TEST(LzariEncode, DecodesBackToTheInput) {
    Bytes ramp(20000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::uint8_t>(i % 251);
    Bytes one_run(10000, 'x');
    Bytes spaces_then_text(4036 + 100, ' ');
    for (std::size_t i = 4036; i < spaces_then_text.size(); ++i) {
        spaces_then_text[i] = static_cast<std::uint8_t>('A' + i % 26);
    }
    const RoundTrip cases[] = {
        {"one byte", Bytes{0x41}},
        {"one zero byte", Bytes{0x00}},
        {"two bytes", Bytes{0xFF, 0x00}},
        {"three equal bytes", Bytes(3, 7)},
        {"exactly the look-ahead", random_bytes(60, 5)},
        {"one more than the look-ahead", random_bytes(61, 6)},
        {"a long run", one_run},
        {"a ramp repeating every 251 bytes", ramp},
        {"spaces like the ring's start", spaces_then_text},
        {"random bytes", random_bytes(3000, 7)},
        {"random bytes, longer than the ring", random_bytes(9000, 8)},
        {"skewed bytes, longer than the ring", skewed_bytes(20000, 9)},
        // Over 32453 symbols: the character counts reach their limit and are halved, twice.
        {"random bytes that halve the counts", random_bytes(70000, 10)},
        {"skewed bytes that halve the counts", skewed_bytes(150000, 11)},
        {"a game save", test::game_save(3)},
    };
    for (const RoundTrip& c : cases) {
        const Bytes stream = lzari_encode(c.input);
        EXPECT_FALSE(stream.empty()) << c.what;
        EXPECT_EQ(lzari_decode(stream, c.input.size()), c.input) << c.what;
    }
}

TEST(LzariEncode, CompressesRepetitiveInput) {
    // A run is sent as 60-byte matches, each costing less than two bytes (mostly its distance,
    // about 9 bits in the fixed position table).
    EXPECT_LT(lzari_encode(Bytes(10000, 'x')).size(), 10000u / 60 * 2);
    // Random bytes cannot be compressed; the arithmetic coder costs them little more.
    EXPECT_LT(lzari_encode(random_bytes(3000, 7)).size(), 3100u);
}

TEST(LzariEncode, StateBelongsToOneCall) {
    // A second call starts from a fresh model and ring: the same input codes the same way.
    const Bytes input = skewed_bytes(5000, 12);
    const Bytes first = lzari_encode(input);
    lzari_encode(random_bytes(7000, 13));
    EXPECT_EQ(lzari_encode(input), first);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
