// The one encoder of a directory entry against the one decoder.
#include "card/card_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "card/card_format.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace cf = card_format;

TEST(CardEntry, EncodedFieldsDecodeBackAndEveryOtherByteIsZero) {
    const Ps2Timestamp created{0, 1, 2, 3, 4, 5, 0xD3, 0x07};
    const Ps2Timestamp modified{0, 59, 58, 23, 31, 12, 0xE1, 0x07};
    // A name longer than its field is cut to it; the bytes around the entry stay as they were.
    const std::string name = "BASLUS-29174NR2-and-a-name-longer-than-32";
    Bytes out(cf::entry_len + 8, 0xAA);
    encode_entry(out, 4, {0x8427, 70880, created, 0x01020304, 7, modified, name});
    EXPECT_EQ(out[3], 0xAA);
    EXPECT_EQ(out[4 + cf::entry_len], 0xAA);
    const CardEntry e = decode_entry(ByteView(Bytes(out.begin() + 4, out.end() - 4), "entry"));
    EXPECT_EQ(e.mode, 0x8427);
    EXPECT_EQ(e.length, 70880u);
    EXPECT_EQ(e.cluster, 0x01020304u);
    EXPECT_EQ(e.name, name.substr(0, cf::name_len));
    EXPECT_EQ(e.second, 59);
    EXPECT_EQ(e.minute, 58);
    EXPECT_EQ(e.hour, 23);
    EXPECT_EQ(e.day, 31);
    EXPECT_EQ(e.month, 12);
    EXPECT_EQ(e.year, 2017);
    EXPECT_EQ(out[4 + cf::entry::dir_entry], 7);
    EXPECT_EQ(out[4 + cf::entry::created + 6], 0xD3);
    // Besides the fields, nothing but zeros, whatever the buffer held before.
    for (std::size_t i = cf::entry::name + cf::name_len; i < cf::entry_len; ++i)
        ASSERT_EQ(out[4 + i], 0) << i;
    for (std::size_t i = cf::entry::dir_entry + 4; i < cf::entry::modified; ++i)
        ASSERT_EQ(out[4 + i], 0) << i;
}

TEST(CardEntry, AnEntryOutsideItsBufferIsNeverWritten) {
    Bytes out(cf::entry_len + 3, 0xAA);
    EXPECT_THROW(encode_entry(out, 4, {}), std::out_of_range);
    EXPECT_EQ(out, Bytes(cf::entry_len + 3, 0xAA));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
