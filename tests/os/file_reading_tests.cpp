/*
 * Checks reading files from disk in two ways: through one buffer used again for file after file,
 * and through functions that fill a caller's vector with a whole file or just its start.
 */
#include "os/file_reading.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

TEST(FileBuffer, ReadsEachFileWholeIntoOneKeptBuffer) {
    test::TempFolder tmp;
    const std::pair<const char*, Bytes> files[] = {
        {"a.ps2", pattern(5000, 1)},
        {"b.ps2", pattern(100, 2)},  // smaller: the old bytes beyond it must not show
        {"c.ps2", pattern(20000, 3)},
        {"empty.ps2", {}},
    };
    // Declared outside the loop so that each read meets what the file before it left behind.
    FileBuffer buffer;
    for (const auto& [name, bytes] : files) {
        test::write_file(tmp / name, bytes);
        ASSERT_TRUE(buffer.read(tmp / name)) << name;
        const ByteSpan read = buffer.bytes();
        EXPECT_EQ(Bytes(read.data(), read.data() + read.size()), bytes) << name;
        // An empty file has no first byte, so the 64-byte alignment is asked only of reads that
        // gave data.
        if (read.size() != 0) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(read.data()) % 64, 0u);
        }
    }
    EXPECT_FALSE(buffer.read(tmp / "missing.ps2"));
    EXPECT_EQ(buffer.bytes().size(), 0u);
}

TEST(FileReading, WholeFilesAndTheirStart) {
    test::TempFolder tmp;
    test::write_file(tmp / "card.ps2", pattern(3000, 9));
    Bytes whole;
    ASSERT_TRUE(read_whole_file(tmp / "card.ps2", whole));
    EXPECT_EQ(whole, pattern(3000, 9));
    // The check of the start below still takes its expected bytes from this vector, so it needs
    // the failed read to leave them in place.
    EXPECT_FALSE(read_whole_file(tmp / "missing.ps2", whole));
    Bytes start;
    ASSERT_TRUE(read_file_start(tmp / "card.ps2", 28, start));
    EXPECT_EQ(start, Bytes(whole.begin(), whole.begin() + 28));
    // One byte more than the file's 3000 is a failure, not a shorter result.
    EXPECT_FALSE(read_file_start(tmp / "card.ps2", 3001, start));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
