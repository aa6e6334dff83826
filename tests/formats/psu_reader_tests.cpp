/*
 * Checks is_psu_file and read_psu on files put together in memory by PsuMaker, then on one real
 * file. A .psu here is a row of 512-byte entries: the folder, "." and "..", then an entry for each
 * file with its data and padding behind it. The tests call header first and then file or entry,
 * because the maker just appends. The damage tables start from a fresh maker for each case, so one
 * case cannot affect the next.
 */
#include "formats/psu.h"

#include <gtest/gtest.h>

#include <functional>

#include "card/card_format.h"
#include "card/ps2_time.h"
#include "support/bad_message.h"
#include "support/real_save.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace cf = card_format;

// Builds a .psu by hand, entry by entry, so that each test shows the one field it damages.
struct PsuMaker {
    Bytes bytes;

    // Appends a zeroed entry and fills in four fields. The offset is taken before the resize, as
    // the fields are placed relative to the entry's start. The creation time stays zero, so a time
    // that is read back must come from the modified field.
    void entry(std::uint16_t mode, std::uint32_t length, const std::string& name,
               std::int64_t time = 1041292800) {
        const std::size_t at = bytes.size();
        bytes.resize(at + cf::entry_len, 0);
        put_u16(bytes, at + cf::entry::mode, mode);
        put_u32(bytes, at + cf::entry::length, length);
        const Ps2Timestamp t = ps2_time_from_unix(time);
        std::copy(t.begin(), t.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + cf::entry::modified));
        put_name(bytes, at + cf::entry::name, name);
    }
    // The folder's length counts "." and ".." as well, hence files + 2: a folder without files
    // stores 2. The given time goes into the folder's entry alone; the other two keep the default.
    void header(const std::string& folder, std::uint32_t files, std::int64_t time = 1041292800) {
        entry(cf::written_directory_mode, files + 2, folder, time);
        entry(cf::written_directory_mode, 0, ".");
        entry(cf::written_directory_mode, 0, "..");
    }
    // The caller states the padding instead of having it worked out here, so a test shows the
    // rounding it expects of the reader.
    void file(const std::string& name, const Bytes& data, std::size_t padding) {
        entry(cf::written_file_mode, static_cast<std::uint32_t>(data.size()), name);
        append(bytes, data);
        bytes.resize(bytes.size() + padding, 0);
    }
};

// Turns a refused file into its message, which the table below compares as text.
std::string failure(const Bytes& file) {
    return test::bad_message([&] { read_psu(file); });
}

TEST(PsuReader, AFolderWithoutFiles) {
    PsuMaker psu;
    psu.header("BASLUS-29174NR2", 0);
    ASSERT_EQ(psu.bytes.size(), 1536u);
    ASSERT_TRUE(is_psu_file(psu.bytes));
    const SaveFolder f = read_psu(psu.bytes);
    EXPECT_EQ(f.name, "BASLUS-29174NR2");
    EXPECT_EQ(f.saved, 1041292800);
    EXPECT_TRUE(f.files.empty());
}

TEST(PsuReader, FilesArePaddedToWholeKilobytes) {
    PsuMaker psu;
    psu.header("BASLUS-29174NR2", 3);
    psu.file("a", Bytes(1024, 1), 0);     // a whole kilobyte: the next entry follows directly
    psu.file("b", Bytes(1025, 2), 1023);  // one byte more: 1023 zero bytes first
    psu.file("c", {}, 0);                 // empty: no padding
    const SaveFolder f = read_psu(psu.bytes);
    ASSERT_EQ(f.files.size(), 3u);
    EXPECT_EQ(f.files[0].name, "a");
    EXPECT_EQ(f.files[0].data, Bytes(1024, 1));
    EXPECT_EQ(f.files[1].data, Bytes(1025, 2));
    EXPECT_EQ(f.files[2].name, "c");
    EXPECT_TRUE(f.files[2].data.empty());
}

// The main file and "." carry a valid time here, yet the save's time is 0: in a .psu neither
// stands in for the folder's own.
TEST(PsuReader, BytesAfterTheLastFileAreIgnoredAndAnInvalidTimeIsUnknown) {
    PsuMaker psu;
    psu.header("BASLUS-29174NR2", 1, 0);
    // 70880 is 69 * 1024 + 224, so 800 bytes of padding follow.
    psu.file("BASLUS-29174NR2", test::game_save(), 1024 - 70880 % 1024);
    psu.bytes.resize(psu.bytes.size() + 5000, 0xEE);
    const SaveFolder f = read_psu(psu.bytes);
    EXPECT_EQ(f.saved, 0);
    EXPECT_EQ(f.files.at(0).data, test::game_save());
}

TEST(PsuReader, Damage) {
    struct Case {
        const char* what;
        std::function<void(PsuMaker&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"more files than entries",
         [](PsuMaker& p) {
             // The one file ends on a whole kilobyte, 10 + 1014, so the second entry would begin
             // exactly at the end of the file.
             p.header("X", 2);
             p.file("a", Bytes(10, 0), 1014);
         },
         "the file is cut short"},
        {"data beyond the end",
         [](PsuMaker& p) {
             p.header("X", 1);
             // The entry claims 5000 bytes and 4999 follow, so the data is short by a single byte.
             p.entry(cf::written_file_mode, 5000, "a");
             p.bytes.resize(p.bytes.size() + 4999);
         },
         "the file is cut short"},
        {"a subfolder",
         [](PsuMaker& p) {
             p.header("X", 1);
             p.entry(cf::written_directory_mode, 0, "sub");
         },
         "the save holds a folder, which a PS2 save does not"},
        {"a deleted entry",
         [](PsuMaker& p) {
             p.header("X", 1);
             p.entry(cf::written_file_mode & ~cf::mode_exists, 0, "gone");
         },
         "the save holds a folder, which a PS2 save does not"},
        {"a count of four billion files", [](PsuMaker& p) { p.header("X", 0xFFFFFFFD); },
         "the file is cut short"},
    };
    for (const Case& c : cases) {
        PsuMaker psu;
        c.make(psu);
        EXPECT_EQ(failure(psu.bytes), c.message) << c.what;
    }
}

// The entries start at 0, 512 and 1024. A folder count below 2 is refused because "." and ".." are
// part of it. Mode 0x8020 passes although it lacks the bits 0x0407 of 0x8427, while 0x0427,
// without the top bit, fails. 1535 is one byte less than three entries.
TEST(PsuReader, TheTestLooksAtTheThreeEntries) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        bool psu;
    };
    const Case cases[] = {
        {"as made", [](Bytes&) {}, true},
        {"third named ...", [](Bytes& b) { put_name(b, 1024 + cf::entry::name, "..."); }, false},
        {"second named ..", [](Bytes& b) { put_name(b, 512 + cf::entry::name, ".."); }, false},
        {"folder counts 1", [](Bytes& b) { put_u32(b, cf::entry::length, 1); }, false},
        {"folder is a file", [](Bytes& b) { put_u16(b, 0, cf::written_file_mode); }, false},
        {"\".\" deleted", [](Bytes& b) { put_u16(b, 512, 0x0427); }, false},
        {"only the mode bits matter", [](Bytes& b) { put_u16(b, 1024, 0x8020); }, true},
        {"too short", [](Bytes& b) { b.resize(1535); }, false},
    };
    for (const Case& c : cases) {
        PsuMaker psu;
        psu.header("BASLUS-29174NR2", 0);
        c.damage(psu.bytes);
        EXPECT_EQ(is_psu_file(psu.bytes), c.psu) << c.what;
    }
}

TEST(PsuReader, ARealFileFromAnotherTool) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes file = test::read_file(test::fixture("real/BESCES-50501REZ.psu"));
    ASSERT_TRUE(is_psu_file(file));
    const SaveFolder f = read_psu(file);
    test::expect_the_real_save(f);
    // The expected value is Unix time, so the same moment reads 14:53:09 in UTC.
    EXPECT_EQ(f.saved, 1524322389);  // 2018-04-21 23:53:09 in Japan
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
