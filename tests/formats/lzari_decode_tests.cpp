#include "formats/lzari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/bad_message.h"
#include "support/lzari_fixtures.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

using test::fixture;
using test::read_file;

constexpr const char* ends_too_early = "the compressed data ends too early";

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Bytes random_bytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    std::generate(out.begin(), out.end(),
                  [&rng] { return static_cast<std::uint8_t>(rng() >> 24); });
    return out;
}

Bytes cut(const Bytes& stream, std::size_t dropped) {
    return Bytes(stream.begin(), stream.end() - static_cast<std::ptrdiff_t>(dropped));
}

std::string failure_of(const Bytes& stream, std::size_t cap) {
    return test::bad_message([&] { lzari_decode(stream, cap); });
}

TEST(Lzari, DecodesEveryReferenceStream) {
    SKIP_WITHOUT_FIXTURES();
    const std::vector<test::LzariPair> pairs = test::lzari_fixture_pairs();
    ASSERT_GE(pairs.size(), 7u);
    for (const test::LzariPair& p : pairs) {
        EXPECT_EQ(lzari_decode(p.stream, p.plain.size()), p.plain) << p.name;
    }
}

TEST(Lzari, StopsAtTheCapInsideAMatch) {
    SKIP_WITHOUT_FIXTURES();
    // Runs of spaces and zeros are coded as 60-byte matches; a cap that ends inside one still
    // gives exactly the bytes before it.
    for (const char* name : {"spaces", "zeros-4100", "save-like-70880"}) {
        const Bytes plain = read_file(fixture(std::string("lzari/") + name + ".in"));
        const Bytes stream = read_file(fixture(std::string("lzari/") + name + ".lzari"));
        for (std::size_t cap : {std::size_t(1), std::size_t(61), std::size_t(1000)}) {
            EXPECT_EQ(lzari_decode(stream, cap), Bytes(plain.begin(), plain.begin() + cap))
                << name << " cap " << cap;
        }
    }
}

TEST(Lzari, CapZeroGivesNothingWhateverTheStream) {
    EXPECT_TRUE(lzari_decode(Bytes{}, 0).empty());
    EXPECT_TRUE(lzari_decode(random_bytes(100, 1), 0).empty());
    EXPECT_TRUE(lzari_decode(Bytes(10, 0xFF), 0).empty());
}

TEST(Lzari, GivesCapBytesOfAnyStream) {
    // No check guards an LZARI stream: damaged bits decode to other bytes, still cap of them.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const Bytes junk = random_bytes(2000, seed);
        EXPECT_EQ(lzari_decode(junk, 500).size(), 500u) << seed;
    }
    EXPECT_EQ(lzari_decode(Bytes(300, 0xFF), 1000).size(), 1000u);
}

TEST(Lzari, FailsOnAStreamCutByMoreThan64Bytes) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes plain = read_file(fixture("lzari/random-3000.in"));
    const Bytes stream = read_file(fixture("lzari/random-3000.lzari"));
    for (std::size_t dropped : {std::size_t(70), std::size_t(100), std::size_t(1000)}) {
        EXPECT_EQ(failure_of(cut(stream, dropped), plain.size()), ends_too_early) << dropped;
    }
    EXPECT_EQ(failure_of(Bytes{}, plain.size()), ends_too_early);
}

TEST(Lzari, StillGivesCapBytesOfAStreamCutByAFewBytes) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes plain = read_file(fixture("lzari/random-3000.in"));
    const Bytes stream = read_file(fixture("lzari/random-3000.lzari"));
    for (std::size_t dropped : {std::size_t(1), std::size_t(3), std::size_t(10)}) {
        const Bytes out = lzari_decode(cut(stream, dropped), plain.size());
        ASSERT_EQ(out.size(), plain.size()) << dropped;
        // The bytes coded before the cut come out right.
        EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 2900, out.begin())) << dropped;
    }
}

TEST(Lzari, TellsACutStreamOfItsOwnEncoder) {
    const Bytes plain = random_bytes(3000, 21);
    const Bytes stream = lzari_encode(plain);
    ASSERT_EQ(lzari_decode(stream, plain.size()), plain);
    EXPECT_EQ(lzari_decode(cut(stream, 2), plain.size()).size(), plain.size());
    // Zero bits past the end decode cheaply (they pick the rarest character, here the longest
    // match), so a cut shows only when the output still missing needs more than 64 such bytes.
    EXPECT_EQ(failure_of(cut(stream, stream.size() - 100), plain.size()), ends_too_early);
}

TEST(Lzari, ReadsZeroBitsPastTheEndForAWhile) {
    // An empty stream reads as zero bits: its first few symbols are still decoded, but a long
    // output runs more than 64 bytes past the end.
    EXPECT_EQ(lzari_decode(Bytes{}, 100).size(), 100u);
    EXPECT_EQ(failure_of(Bytes{}, 100000), ends_too_early);
    // Zero bytes given outright decode as the same bits.
    const Bytes zeros(64, 0);
    EXPECT_EQ(lzari_decode(zeros, 100), lzari_decode(Bytes{}, 100));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
