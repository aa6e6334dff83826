/*
 * Checks the bytes write_psu lays down, first at fixed offsets and then by reading them back with
 * read_psu. three_files gives sizes that need 800, 60 and 0 bytes of padding, so both ways of
 * ending a file's data are met. The last test covers names too long for their field.
 */
#include "formats/psu.h"

#include <gtest/gtest.h>

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace cf = card_format;

OutSave three_files() {
    return OutSave{"BASLUS-29174NR2",
                   1041292800,
                   {{"BASLUS-29174NR2", test::game_save()},
                    {"icon.sys", Bytes(964, 3)},
                    {"rvx6.ico", Bytes(1024, 4)}}};
}

TEST(PsuWriter, Layout) {
    const Bytes psu = write_psu(three_files());
    // A wrong size must stop the test here, because the loops below index the bytes directly.
    ASSERT_EQ(psu.size(), 76800u);  // 1536 + (512 + 71680) + (512 + 1024) + (512 + 1024)
    const ByteView v(psu, "");
    const Ps2Timestamp t = ps2_time_from_unix(1041292800);
    // The modes and lengths are literal numbers, so a changed constant in card_format shows up
    // here. The folder's length 5 is three files plus "." and "..".
    struct Entry {
        std::size_t at;
        std::uint16_t mode;
        std::uint32_t length;
        const char* name;
    };
    for (const Entry& e :
         {Entry{0, 0x8427, 5, "BASLUS-29174NR2"}, Entry{512, 0x8427, 0, "."},
          Entry{1024, 0x8427, 0, ".."}, Entry{1536, 0x8497, 70880, "BASLUS-29174NR2"},
          Entry{1536 + 512 + 71680, 0x8497, 964, "icon.sys"},
          Entry{1536 + 512 + 71680 + 512 + 1024, 0x8497, 1024, "rvx6.ico"}}) {
        EXPECT_EQ(v.u16(e.at + cf::entry::mode), e.mode) << e.name;
        EXPECT_EQ(v.u32(e.at + cf::entry::length), e.length) << e.name;
        EXPECT_EQ(v.name(e.at + cf::entry::name), e.name);
        EXPECT_TRUE(
            std::equal(t.begin(), t.end(),
                       psu.begin() + static_cast<std::ptrdiff_t>(e.at + cf::entry::created)));
        EXPECT_TRUE(
            std::equal(t.begin(), t.end(),
                       psu.begin() + static_cast<std::ptrdiff_t>(e.at + cf::entry::modified)));
        EXPECT_EQ(v.u32(e.at + cf::entry::cluster), 0u);
        // The name field is 32 bytes long; the rest of the 512-byte entry must be zero.
        for (std::size_t i = cf::entry::name + 32; i < cf::entry_len; ++i)
            ASSERT_EQ(psu[e.at + i], 0);
    }
    // The first file's data is followed by 800 zero bytes up to a whole kilobyte.
    const std::size_t data_end = 1536 + 512 + 70880;
    for (std::size_t i = data_end; i < data_end + 800; ++i)
        ASSERT_EQ(psu[i], 0) << i;
}

TEST(PsuWriter, ReadsBackThroughTheReader) {
    const OutSave save = three_files();
    const Bytes psu = write_psu(save);
    ASSERT_TRUE(is_psu_file(psu));
    const SaveFolder f = read_psu(psu);
    EXPECT_EQ(f.name, save.name);
    EXPECT_EQ(f.saved, save.saved);
    // The loop indexes both lists by the same number, so their sizes must agree first.
    ASSERT_EQ(f.files.size(), save.files.size());
    for (std::size_t i = 0; i < f.files.size(); ++i) {
        EXPECT_EQ(f.files[i].name, save.files[i].name);
        EXPECT_EQ(f.files[i].data, save.files[i].data);
    }
}

TEST(PsuWriter, CutsLongNamesTo32Bytes) {
    // Forty letters fill the 32-byte field completely and leave no zero to end the name, so the
    // reader has to stop at the field's width. The folder and the file are cut alike.
    const std::string long_name(40, 'n');
    const Bytes psu = write_psu(OutSave{long_name, 0, {{long_name, Bytes(3, 1)}}});
    EXPECT_EQ(read_psu(psu).name, std::string(32, 'n'));
    EXPECT_EQ(read_psu(psu).files.at(0).name, std::string(32, 'n'));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
