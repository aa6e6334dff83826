/*
 * Checks write_max from three sides: header fields and body bytes at fixed offsets, a whole file
 * rebuilt by hand, and a trip back through read_max. game_out_save supplies a save of three files,
 * and body_of undoes the LZARI coding so that entries can be looked at by position. The expected
 * offsets follow from the 70880 bytes of the first file, so a change to that sample moves them.
 */
#include "formats/max.h"

#include <gtest/gtest.h>

#include "base/crc32.h"
#include "formats/lzari.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

constexpr std::size_t header_len = 92;

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Bytes pattern(std::size_t n, std::uint8_t start) {
    // The step of 7 is odd, so 256 different bytes pass before they repeat; start 1 gives 1, 8,
    // 15.
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(start + i * 7);
    return out;
}

OutSave game_out_save() {
    OutSave save;
    save.name = "BASLUS-29174NR2";
    save.saved = 1041292800;
    save.files = {{"BASLUS-29174NR2", test::game_save(5)},
                  {"icon.sys", pattern(964, 1)},
                  {"RVX6.ICO", pattern(2000, 2)}};
    return save;
}

// The word at 0x58 tells the decoder how many bytes to produce. The file must hold a full header,
// since the subtraction is unsigned.
Bytes body_of(const Bytes& file) {
    const ByteView view(file, "cut short");
    return lzari_decode(view.sub(header_len, file.size() - header_len), view.u32(0x58));
}

TEST(MaxWriter, FillsTheHeader) {
    const Bytes file = write_max(game_out_save());
    ASSERT_GT(file.size(), header_len);
    const ByteView view(file, "cut short");
    EXPECT_TRUE(view.starts_with("Ps2PowerSave", 12));
    EXPECT_EQ(view.name(0x10), "BASLUS-29174NR2");
    EXPECT_EQ(view.copy(0x30, 32),
              Bytes({'R', 'V', 'X', ':', 'N', 'R', '2', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The stored length runs from 0x58 to the end of the file: the stream and the four bytes of
    // the body size.
    EXPECT_EQ(view.u32(0x50), file.size() - header_len + 4);
    EXPECT_EQ(view.u32(0x54), 3u);
    // Entries at 0 (36 + 70880 = 70916, padded to 70920), 70920 (36 + 964 ends at 71920, padded
    // to 71928) and 71928 (36 + 2000 ends at 73964, padded to 73976).
    EXPECT_EQ(view.u32(0x58), 73976u);
}

// An entry is a 4-byte length, a 32-byte name and the data. Its end is padded to 8 past a multiple
// of 16: 70916 becomes 70920, which is 16 * 4432 + 8.
TEST(MaxWriter, PadsEachEntrySoTheNextStartsEightBeforeASixteen) {
    const Bytes body = body_of(write_max(game_out_save()));
    ASSERT_EQ(body.size(), 73976u);
    const ByteView view(body, "cut short");
    EXPECT_EQ(view.u32(0), 70880u);
    EXPECT_EQ(view.name(4), "BASLUS-29174NR2");
    EXPECT_EQ(view.copy(36, 70880), test::game_save(5));
    // The first entry ends at 70916; four zero bytes bring it to 70920, where the next begins.
    EXPECT_EQ(view.copy(70916, 4), Bytes(4, 0));
    EXPECT_EQ(view.u32(70920), 964u);
    EXPECT_EQ(view.name(70924), "icon.sys");
    // The last file is padded too.
    EXPECT_EQ(view.copy(71920, 8), Bytes(8, 0));
    EXPECT_EQ(view.u32(71928), 2000u);
    EXPECT_EQ(view.copy(73964, 12), Bytes(12, 0));
}

TEST(MaxWriter, WritesExactlyTheFormatsBytes) {
    // Two small files, the second empty: entries at 0 (36 + 3 = 39 -> 40) and 40 (76 -> 88).
    OutSave save;
    save.name = "BESLES-99999RVX6 and a name longer than 32 bytes";
    save.files = {{"a", {1, 2, 3}}, {"b", {}}};
    Bytes body(88, 0);
    put_u32(body, 0, 3);
    body[4] = 'a';
    body[36] = 1;
    body[37] = 2;
    body[38] = 3;
    put_u32(body, 40, 0);
    body[44] = 'b';
    // Coded with lzari_encode itself, so this test pins the layout around the stream and not the
    // coding.
    const Bytes stream = lzari_encode(body);

    Bytes expected(header_len, 0);
    const std::string magic = "Ps2PowerSave";
    std::copy(magic.begin(), magic.end(), expected.begin());
    put_name(expected, 0x10, save.name.substr(0, 32));
    // The same text as for BASLUS-29174NR2, so it does not depend on the save's name.
    put_name(expected, 0x30, "RVX:NR2");
    put_u32(expected, 0x50, static_cast<std::uint32_t>(stream.size() + 4));
    put_u32(expected, 0x54, 2);
    put_u32(expected, 0x58, 88);
    // The inner call covers the header while 0x0C still holds zero, and its result seeds the call
    // over the stream. Storing the checksum earlier would change it.
    const std::uint32_t crc =
        crc32(stream.data(), stream.size(), crc32(expected.data(), expected.size()));
    put_u32(expected, 0x0C, crc);
    append(expected, stream);

    EXPECT_EQ(write_max(save), expected);
}

TEST(MaxWriter, ChecksumIsTheCrcOfTheZeroedHeaderAndTheStream) {
    Bytes file = write_max(game_out_save());
    const std::uint32_t stored = ByteView(file, "cut short").u32(0x0C);
    put_u32(file, 0x0C, 0);
    EXPECT_EQ(crc32(file.data(), file.size()), stored);
}

TEST(MaxWriter, ReadsBackIntoTheSameFolder) {
    const OutSave save = game_out_save();
    const Bytes file = write_max(save);
    ASSERT_TRUE(is_max_file(file));
    const SaveFolder folder = read_max(file);
    EXPECT_EQ(folder.name, save.name);
    // The loop indexes both lists, so unequal counts must end the test here.
    ASSERT_EQ(folder.files.size(), save.files.size());
    for (std::size_t i = 0; i < save.files.size(); ++i) {
        EXPECT_EQ(folder.files[i].name, save.files[i].name);
        EXPECT_EQ(folder.files[i].data, save.files[i].data) << save.files[i].name;
    }
}

TEST(MaxWriter, WritesASaveWithoutFiles) {
    OutSave save;
    save.name = "BASLUS-29174NR2";
    const Bytes file = write_max(save);
    ASSERT_EQ(file.size(), header_len);  // an empty body codes to nothing
    const ByteView view(file, "cut short");
    EXPECT_EQ(view.u32(0x50), 4u);
    EXPECT_EQ(view.u32(0x54), 0u);
    EXPECT_EQ(view.u32(0x58), 0u);
    const SaveFolder folder = read_max(file);
    EXPECT_EQ(folder.name, save.name);
    EXPECT_TRUE(folder.files.empty());
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
