/*
 * Checks write_cbs byte by byte and then as a whole. The header is read at fixed offsets;
 * everything from byte 296 on is deciphered and compared with a body that expected_body lays out
 * on its own, so that a mistake in the writer is not repeated in the expectation. The last tests
 * hand the written file to read_cbs and is_cbs_file, which shows that both directions agree. Most
 * tests share the save from game_out_save.
 */
#include "formats/cbs.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/cbs_cipher.h"
#include "formats/zlib.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// 2002-12-31 09:00:00 in Japan.
constexpr std::int64_t new_year_utc = 1041292800;
// From the second byte on: second, minute, hour, day, month, then the year with its low byte
// first, so 0xD2, 0x07 is 0x07D2 = 2002. The hour is 9 because the UTC time above is midnight and
// Japan is nine hours ahead.
const Bytes new_year_stamp = {0x00, 0x00, 0x00, 0x09, 0x1F, 0x0C, 0xD2, 0x07};

Bytes bytes_of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes slice(const Bytes& b, std::size_t offset, std::size_t count) {
    EXPECT_LE(offset + count, b.size());
    // EXPECT_LE only records the failure and goes on, so this return keeps the iterators below
    // from running past the end.
    if (offset + count > b.size()) return {};
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset),
                 b.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

std::uint32_t u32_at(const Bytes& b, std::size_t offset) {
    return ByteView(b, "test read past the end").u32(offset);
}

OutSave game_out_save() {
    OutSave save;
    save.name = "BASLUS-29174RVX";
    save.saved = new_year_utc;
    save.files = {{"BASLUS-29174RVX", test::game_save()},
                  {"icon.sys", bytes_of("PS2D icon.sys")},
                  {"rvx.ico", test::game_icon()}};
    return save;
}

// The body as the .cbs layout gives it, built here field by field.
Bytes expected_body(const OutSave& save, const Bytes& stamp) {
    Bytes body;
    for (const SaveFile& f : save.files) {
        Bytes e(64, 0);
        std::copy(stamp.begin(), stamp.end(), e.begin());
        std::copy(stamp.begin(), stamp.end(), e.begin() + 8);
        put_u32(e, 16, static_cast<std::uint32_t>(f.data.size()));
        put_u16(e, 20, 0x8497);
        put_name(e, 32, f.name);
        append(body, e);
        append(body, f.data);
    }
    return body;
}

Bytes deciphered_stream(const Bytes& file) {
    Bytes stream = slice(file, 296, file.size() - 296);
    // The cipher XORs a keystream that starts afresh on each call, so the same call that enciphers
    // also deciphers.
    cbs_crypt(stream);
    return stream;
}

TEST(CbsWriter, FillsEveryHeaderField) {
    const OutSave save = game_out_save();
    const Bytes file = write_cbs(save);
    const Bytes body = expected_body(save, new_year_stamp);
    // The sizes below subtract 296 without a sign, so a shorter file has to stop the test here.
    ASSERT_GT(file.size(), 296u);

    EXPECT_EQ(slice(file, 0x00, 4), (Bytes{'C', 'F', 'U', 0}));
    EXPECT_EQ(u32_at(file, 0x04), 0x1F40u);
    EXPECT_EQ(u32_at(file, 0x08), 296u);
    EXPECT_EQ(u32_at(file, 0x0C), body.size());
    // This is the size of the stream as stored, while the field before it holds the size of the
    // body once inflated.
    EXPECT_EQ(u32_at(file, 0x10), file.size() - 296);
    Bytes name(32, 0);
    put_name(name, 0, "BASLUS-29174RVX");
    EXPECT_EQ(slice(file, 0x14, 32), name);
    EXPECT_EQ(slice(file, 0x34, 8), new_year_stamp);
    EXPECT_EQ(slice(file, 0x3C, 8), new_year_stamp);
    EXPECT_EQ(slice(file, 0x44, 8), Bytes(8, 0));
    EXPECT_EQ(u32_at(file, 0x4C), 0x8427u);
    EXPECT_EQ(slice(file, 0x50, 12), Bytes(12, 0));
    Bytes title = bytes_of("Roadvex Nightrun 2");
    title.resize(296 - 0x5C, 0);
    EXPECT_EQ(slice(file, 0x5C, 296 - 0x5C), title);
}

TEST(CbsWriter, StoresTheBodyAsStoredZlibBlocksEnciphered) {
    const OutSave save = game_out_save();
    const Bytes file = write_cbs(save);
    const Bytes body = expected_body(save, new_year_stamp);
    EXPECT_EQ(deciphered_stream(file), zlib_stored(body));
    EXPECT_EQ(inflate_zlib(deciphered_stream(file), body.size()), body);
}

TEST(CbsWriter, StoresA70000ByteBodyInTwoBlocks) {
    OutSave save;
    save.name = "X";
    // The entry's own 64 bytes come on top of the data, which makes the body exactly 70000 bytes.
    save.files = {{"big", Bytes(70000 - 64, 0xA5)}};
    const Bytes file = write_cbs(save);
    EXPECT_EQ(u32_at(file, 0x0C), 70000u);
    const Bytes stream = deciphered_stream(file);
    // Two bytes of zlib header, five bytes before each block, and four of checksum. A stored
    // block's length has 16 bits, so the first block takes 65535 bytes and the second the other
    // 4465.
    ASSERT_EQ(stream.size(), 2 + 5 + 65535 + 5 + 4465 + 4u);
    // The block's first byte is 0 while more blocks follow and 1 on the last one.
    EXPECT_EQ(stream[2], 0x00);
    EXPECT_EQ(stream[2 + 5 + 65535], 0x01);
}

TEST(CbsWriter, CutsLongNamesTo32Bytes) {
    OutSave save;
    save.name = std::string(40, 'N');
    save.saved = new_year_utc;
    save.files = {{std::string(33, 'f'), bytes_of("data")}};
    const Bytes file = write_cbs(save);
    EXPECT_EQ(slice(file, 0x14, 32), Bytes(32, 'N'));
    EXPECT_EQ(slice(file, 0x34, 8), new_year_stamp);  // the name did not run into the time
    // The body is 64 + 4 = 68 bytes, so the cap of 1000 cuts nothing off.
    const Bytes body = inflate_zlib(deciphered_stream(file), 1000);
    EXPECT_EQ(slice(body, 32, 32), Bytes(32, 'f'));
    EXPECT_EQ(slice(body, 64, 4), bytes_of("data"));
}

TEST(CbsWriter, ReadsBackIntoTheSameFolder) {
    // The last two cases cover a body of no bytes and entries that have a header but no data.
    const OutSave cases[] = {
        game_out_save(),
        {"EMPTY-FOLDER", new_year_utc, {}},
        {"EMPTY-FILES", 1524322389, {{"a", {}}, {"b", {}}}},
    };
    for (const OutSave& save : cases) {
        SCOPED_TRACE(save.name);
        const SaveFolder folder = read_cbs(write_cbs(save));
        EXPECT_EQ(folder.name, save.name);
        EXPECT_EQ(folder.saved, save.saved);
        ASSERT_EQ(folder.files.size(), save.files.size());
        for (std::size_t i = 0; i < save.files.size(); ++i) {
            EXPECT_EQ(folder.files[i].name, save.files[i].name);
            EXPECT_EQ(folder.files[i].data, save.files[i].data);
        }
    }
}

TEST(CbsWriter, IsRecognisedAsACbsFile) {
    EXPECT_TRUE(is_cbs_file(write_cbs(game_out_save())));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
