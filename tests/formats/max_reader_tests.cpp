#include "formats/max.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/crc32.h"
#include "formats/lzari.h"
#include "support/bad_message.h"
#include "support/real_save.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

constexpr std::size_t header_len = 92;

// One entry of a .max body placed at `offset`: length, 32-byte name, bytes. The body grows as
// needed; bytes between entries stay zero.
void place_entry(Bytes& body, std::size_t offset, const std::string& name, const Bytes& data) {
    if (body.size() < offset + 36 + data.size()) body.resize(offset + 36 + data.size(), 0);
    put_u32(body, offset, static_cast<std::uint32_t>(data.size()));
    put_name(body, offset + 4, name);
    std::copy(data.begin(), data.end(), body.begin() + static_cast<std::ptrdiff_t>(offset + 36));
}

struct MaxHeader {
    std::string folder = "BASLUS-29174NR2";
    std::uint32_t file_count = 1;
    // The fields below are filled from the stream and body when left at this value.
    static constexpr std::uint32_t from_data = 0xFFFFFFFF;
    std::uint32_t compressed_size = from_data;
    std::uint32_t body_size = from_data;
};

// A .max file: the header, then `stream` (the LZARI stream of the body, or anything else).
Bytes max_file(const MaxHeader& h, const Bytes& stream, std::size_t body_len) {
    Bytes file(header_len, 0);
    std::memcpy(file.data(), "Ps2PowerSave", 12);
    put_name(file, 0x10, h.folder);
    put_name(file, 0x30, "test");
    put_u32(file, 0x50,
            h.compressed_size == MaxHeader::from_data
                ? static_cast<std::uint32_t>(stream.size() + 4)
                : h.compressed_size);
    put_u32(file, 0x54, h.file_count);
    put_u32(
        file, 0x58,
        h.body_size == MaxHeader::from_data ? static_cast<std::uint32_t>(body_len) : h.body_size);
    // The checksum of the header and of the stream as the reader takes it, as a writer makes it.
    const std::uint32_t compressed = ByteView(file, "").u32(0x50);
    const std::uint32_t body_size = ByteView(file, "").u32(0x58);
    std::size_t covered = stream.size();
    if (compressed != body_size && compressed >= 4)
        covered = std::min<std::size_t>(covered, compressed - 4);
    put_u32(file, 0x0C, crc32(stream.data(), covered, crc32(file.data(), file.size())));
    append(file, stream);
    return file;
}

Bytes max_file(const MaxHeader& h, const Bytes& body) {
    return max_file(h, lzari_encode(body), body.size());
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Bytes pattern(std::size_t n, std::uint8_t start) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(start + i * 13);
    return out;
}

std::string failure_of(const Bytes& file) {
    return test::bad_message([&] { read_max(file); });
}

// A body of one 100-byte file, padded as the format wants (36 + 100 + 8 is a multiple of 16).
Bytes one_file_body() {
    Bytes body;
    place_entry(body, 0, "BASLUS-29174NR2", pattern(100, 1));
    return body;
}

TEST(MaxReader, RecognisesTheMagic) {
    EXPECT_TRUE(is_max_file(test::text_bytes("Ps2PowerSave")));
    EXPECT_TRUE(is_max_file(max_file({}, one_file_body())));
    EXPECT_FALSE(is_max_file(test::text_bytes("Ps2PowerSav")));
    EXPECT_FALSE(is_max_file(test::text_bytes("Ps2PowerSavE and more")));
    EXPECT_FALSE(is_max_file(Bytes{}));
}

TEST(MaxReader, ReadsTheFolderAndItsFiles) {
    Bytes body;
    place_entry(body, 0, "icon.sys", pattern(964, 3));
    // 36 + 964 = 1000, and 1000 + 8 is a multiple of 16: the next entry follows directly.
    place_entry(body, 1000, "BASLUS-29174NR2", pattern(500, 9));
    body.resize(1544, 0);  // 1000 + 536 = 1536; 1536 + 8 = 1544, to 1552, minus 8
    MaxHeader h;
    h.file_count = 2;
    const SaveFolder folder = read_max(max_file(h, body));
    EXPECT_EQ(folder.name, "BASLUS-29174NR2");
    EXPECT_EQ(folder.saved, 0);
    ASSERT_EQ(folder.files.size(), 2u);
    EXPECT_EQ(folder.files[0].name, "icon.sys");
    EXPECT_EQ(folder.files[0].data, pattern(964, 3));
    EXPECT_EQ(folder.files[1].name, "BASLUS-29174NR2");
    EXPECT_EQ(folder.files[1].data, pattern(500, 9));
}

TEST(MaxReader, FindsTheNextEntryWhereThePaddingEnds) {
    // 36 + 101 = 137; plus 8 is 145, rounded up to 160, minus 8: the second entry is at 152.
    Bytes padded;
    place_entry(padded, 0, "first", pattern(101, 5));
    place_entry(padded, 152, "second", pattern(20, 7));
    // 36 + 100 = 136, and 136 + 8 is already a multiple of 16: no padding.
    Bytes unpadded;
    place_entry(unpadded, 0, "first", pattern(100, 5));
    place_entry(unpadded, 136, "second", pattern(20, 7));
    for (const Bytes& body : {padded, unpadded}) {
        MaxHeader h;
        h.file_count = 2;
        const SaveFolder folder = read_max(max_file(h, body));
        ASSERT_EQ(folder.files.size(), 2u);
        EXPECT_EQ(folder.files[1].name, "second");
        EXPECT_EQ(folder.files[1].data, pattern(20, 7));
    }
}

TEST(MaxReader, TakesTheWholeRestWhenTheCompressedSizeIsTheBodySize) {
    const Bytes body = one_file_body();
    const Bytes stream = lzari_encode(body);
    // Read as stream length + 4 this size would not fit the file.
    ASSERT_GT(body.size(), stream.size() + 4);
    MaxHeader h;
    h.compressed_size = static_cast<std::uint32_t>(body.size());
    const SaveFolder folder = read_max(max_file(h, stream, body.size()));
    ASSERT_EQ(folder.files.size(), 1u);
    EXPECT_EQ(folder.files[0].data, pattern(100, 1));
}

TEST(MaxReader, IgnoresBytesAfterTheStream) {
    const Bytes body = one_file_body();
    Bytes stream = lzari_encode(body);
    MaxHeader h;
    h.compressed_size = static_cast<std::uint32_t>(stream.size() + 4);
    stream.resize(stream.size() + 500, 0xFF);  // bits that would decode to other bytes
    const SaveFolder folder = read_max(max_file(h, stream, body.size()));
    ASSERT_EQ(folder.files.size(), 1u);
    EXPECT_EQ(folder.files[0].data, pattern(100, 1));
}

TEST(MaxReader, ReadsUpTo4096Files) {
    // Entries of one byte: the first at 0 (37 + 8 rounds up to 48), the others 48 apart from 40.
    Bytes body;
    for (std::size_t i = 0; i < 4096; ++i) {
        const std::size_t offset = i == 0 ? 0 : 40 + 48 * (i - 1);
        place_entry(body, offset, "f" + std::to_string(i), Bytes{static_cast<std::uint8_t>(i)});
    }
    body.resize(40 + 48 * 4095, 0);
    MaxHeader h;
    h.file_count = 4096;
    const SaveFolder folder = read_max(max_file(h, body));
    ASSERT_EQ(folder.files.size(), 4096u);
    EXPECT_EQ(folder.files[4095].name, "f4095");
    EXPECT_EQ(folder.files[4095].data, Bytes{0xFF});
    h.file_count = 4097;
    EXPECT_EQ(failure_of(max_file(h, body)), "the file's header is damaged");
}

TEST(MaxReader, RejectsABodyOfMoreThan64MiB) {
    MaxHeader h;
    h.body_size = 0x4000001;
    EXPECT_EQ(failure_of(max_file(h, one_file_body())), "the file's header is damaged");
    // 64 MiB itself is allowed; this stream then runs out long before.
    h.body_size = 0x4000000;
    EXPECT_EQ(failure_of(max_file(h, one_file_body())), "the compressed data ends too early");
}

TEST(MaxReader, RejectsACompressedSizeThatDoesNotFit) {
    const Bytes body = one_file_body();
    const Bytes stream = lzari_encode(body);
    const auto exact = static_cast<std::uint32_t>(stream.size() + 4);
    for (std::uint32_t size : {0u, 3u, exact + 1, 0xFFFFFFFFu - 1}) {
        MaxHeader h;
        h.compressed_size = size;
        EXPECT_EQ(failure_of(max_file(h, stream, body.size())), "the file is cut short") << size;
    }
    // Four is an empty stream: it fits, and decodes to zero bits.
    MaxHeader h;
    h.compressed_size = 4;
    h.body_size = 0;
    h.file_count = 0;
    EXPECT_TRUE(read_max(max_file(h, stream, 0)).files.empty());
}

TEST(MaxReader, RejectsAFileShorterThanItsHeader) {
    Bytes file = max_file({}, one_file_body());
    file.resize(91);
    EXPECT_EQ(failure_of(file), "the file is cut short");
    EXPECT_EQ(failure_of(test::text_bytes("Ps2PowerSave")), "the file is cut short");
}

TEST(MaxReader, RejectsEntriesBeyondTheBody) {
    // A second entry promised but no room for its 36 bytes.
    MaxHeader two;
    two.file_count = 2;
    EXPECT_EQ(failure_of(max_file(two, one_file_body())), "the save's data is cut short");
    // An entry whose length runs past the body's end.
    Bytes body = one_file_body();
    put_u32(body, 0, 101);
    EXPECT_EQ(failure_of(max_file({}, body)), "the save's data is cut short");
    put_u32(body, 0, 0xFFFFFFFF);
    EXPECT_EQ(failure_of(max_file({}, body)), "the save's data is cut short");
    // A body that the header declares shorter than its first entry.
    MaxHeader short_body;
    short_body.body_size = 35;
    EXPECT_EQ(failure_of(max_file(short_body, one_file_body())), "the save's data is cut short");
}

TEST(MaxReader, PassesOnTheDecodersFailure) {
    const Bytes body = one_file_body();
    MaxHeader h;
    h.compressed_size = 4;
    EXPECT_EQ(failure_of(max_file(h, Bytes{}, body.size() * 100)),
              "the compressed data ends too early");
}

// The header's CRC-32 covers the header (its own field as zero) and the stream: a wrong one,
// or a stream changed under it, is a damaged file. LZARI has no check of its own, and such a
// file had been read as a save with wrong bytes.
TEST(MaxReader, ChecksTheFilesChecksum) {
    MaxHeader h;
    const Bytes file = max_file(h, one_file_body());
    ASSERT_EQ(failure_of(file), "no error");
    for (const std::size_t at :
         {std::size_t{0x0C}, std::size_t{0x0F}, std::size_t{0x30}, header_len, file.size() - 1}) {
        Bytes damaged = file;
        damaged[at] ^= 0x10;
        EXPECT_EQ(failure_of(damaged), "the file is damaged (its checksum does not match)") << at;
    }
}

TEST(MaxReader, SurvivesEveryCutAndEveryFlippedByte) {
    Bytes body;
    place_entry(body, 0, "icon.sys", pattern(101, 3));
    place_entry(body, 152, "BASLUS-29174NR2", pattern(300, 4));
    body.resize(504, 0);  // 152 + 336 = 488; 496 rounded up to 512, minus 8
    MaxHeader h;
    h.file_count = 2;
    const Bytes file = max_file(h, body);
    ASSERT_EQ(read_max(file).files.size(), 2u);
    // Whatever the damage, the reader throws Bad and reads nothing outside the file: the
    // checksum covers every byte, the title and the checksum's own too, so no flipped byte
    // gives a folder (LZARI would decode a damaged stream to wrong bytes without a word).
    for (std::size_t n = 0; n < file.size(); ++n) {
        const Bytes shorter(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(read_max(shorter), Bad) << n;
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes damaged = file;
            damaged[n] ^= flip;
            const std::string message = failure_of(damaged);
            EXPECT_NE(message, "no error") << n;
            const bool plain_field =
                (n >= 0x0C && n < 0x10) || (n >= 0x30 && n < 0x50) || n >= header_len;
            if (plain_field) {
                EXPECT_EQ(message, "the file is damaged (its checksum does not match)") << n;
            }
        }
    }
}

TEST(MaxReader, ReadsAMaxDriveFile) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes file = test::read_file(test::fixture("real/BESCES-50501REZ.max"));
    ASSERT_TRUE(is_max_file(file));
    const SaveFolder folder = read_max(file);
    test::expect_the_real_save(folder);
    EXPECT_EQ(folder.saved, 0);
}

TEST(MaxReader, AMaxDriveChecksumIsTheCrcOfHeaderAndStream) {
    SKIP_WITHOUT_FIXTURES();
    Bytes file = test::read_file(test::fixture("real/BESCES-50501REZ.max"));
    const ByteView view(file, "cut short");
    EXPECT_EQ(view.u32(0x0C), 0x558921E4u);
    EXPECT_EQ(view.u32(0x50), 3968u);
    EXPECT_EQ(view.u32(0x54), 3u);
    EXPECT_EQ(view.u32(0x58), 50520u);
    ASSERT_EQ(file.size(), header_len + 3968 - 4);
    put_u32(file, 0x0C, 0);
    const std::uint32_t header_crc = crc32(file.data(), header_len);
    EXPECT_EQ(crc32(file.data() + header_len, file.size() - header_len, header_crc), 0x558921E4u);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
