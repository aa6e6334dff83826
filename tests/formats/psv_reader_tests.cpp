/*
 * Checks is_psv_file and read_psv on files made by test::make_psv and on one real file. A .psv
 * holds a header, a folder record and a table of file records, and each file record points to its
 * data by offset and length. The tests change single fields through the offsets in psv_format,
 * with record giving the start of a file's record. Most of the work lies in the refusals: which
 * message a damaged file gets, and that the table's extent is checked before its records are.
 */
#include "formats/psv.h"

#include <gtest/gtest.h>

#include <functional>

#include "card/card_format.h"
#include "formats/psv_format.h"
#include "support/bad_message.h"
#include "support/real_save.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace cf = card_format;
namespace psv = psv_format;

const OutSave two_files{"BASLUS-29174NR2",
                        1041292800,
                        {{"BASLUS-29174NR2", test::game_save(4)}, {"icon.sys", Bytes(964, 1)}}};

// Small enough that a length or count a little too large points past the end.
const OutSave small{"BASLUS-29174NR2", 1041292800, {{"a", Bytes(10, 1)}, {"b", Bytes(20, 2)}}};

// Gives the message with which read_psv refuses a file, for comparison with the tables.
std::string failure(const Bytes& file) {
    return test::bad_message([&] { read_psv(file); });
}

// There is no bounds check: with two files, record(2) is the place just past the table, which the
// damage table uses as a cutting point.
constexpr std::size_t record(std::size_t index) {
    return psv::file_records + index * psv::file_record_len;
}

TEST(PsvReader, ReadsTheFolderAndItsFilesInOrder) {
    const Bytes file = test::make_psv(two_files);
    ASSERT_TRUE(is_psv_file(file));
    const SaveFolder f = read_psv(file);
    EXPECT_EQ(f.name, "BASLUS-29174NR2");
    EXPECT_EQ(f.saved, 1041292800);
    ASSERT_EQ(f.files.size(), 2u);
    EXPECT_EQ(f.files[0].name, "BASLUS-29174NR2");
    EXPECT_EQ(f.files[0].data, test::game_save(4));
    EXPECT_EQ(f.files[1].name, "icon.sys");
    EXPECT_EQ(f.files[1].data, Bytes(964, 1));
}

TEST(PsvReader, DataMayLieAnywhereAndNamesEndAtTheirFirstZero) {
    const OutSave save{"BASLUS-29174NR2",
                       0,
                       {{"a", test::text_bytes("first")}, {"b", test::text_bytes("second")}}};
    Bytes file = test::make_psv(save);
    // Swap where the two files' data lie, and leave bytes after a name's zero.
    const std::uint32_t a_at = ByteView(file, "").u32(record(0) + psv::fi_offset);
    // The data was laid out as "first" at a_at and "second" 5 bytes later. Offset and length are
    // swapped together, since the two texts have 5 and 6 bytes.
    put_u32(file, record(0) + psv::fi_offset, a_at + 5);
    put_u32(file, record(0) + psv::fi_length, 6);
    put_u32(file, record(1) + psv::fi_offset, a_at);
    put_u32(file, record(1) + psv::fi_length, 5);
    // The name "b" has its zero at index 1, so this byte at index 2 lies behind the end of the
    // name and must not be read.
    file[record(1) + psv::fi_name + 2] = 'x';
    const SaveFolder f = read_psv(file);
    EXPECT_EQ(f.saved, 0);
    ASSERT_EQ(f.files.size(), 2u);
    EXPECT_EQ(f.files[0].data, test::text_bytes("second"));
    EXPECT_EQ(f.files[1].name, "b");
    EXPECT_EQ(f.files[1].data, test::text_bytes("first"));
}

// A PS1 save is not an error: the reader returns an empty folder, with neither a name nor files.
TEST(PsvReader, APs1SaveHoldsNoFolderOfAPs2Game) {
    const SaveFolder f = read_psv(test::make_psv(two_files, psv::ps1_save));
    EXPECT_EQ(f.name, "");
    EXPECT_TRUE(f.files.empty());
}

TEST(PsvReader, TheMagicAndVersion) {
    Bytes file = test::make_psv(two_files);
    EXPECT_FALSE(is_psv_file(Bytes(file.begin(), file.begin() + 7)));
    put_u32(file, psv::hd_version, 1);
    EXPECT_FALSE(is_psv_file(file));
    // The file is made anew, or the wrong version would still cause the refusal and the changed
    // first byte would prove nothing.
    file = test::make_psv(two_files);
    file[0] = 'V';
    EXPECT_FALSE(is_psv_file(file));
}

TEST(PsvReader, Damage) {
    const std::size_t top = psv::folder_record;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"magic only", [](Bytes& b) { b.resize(psv::magic_len); }, "the file is cut short"},
        {"cut in the file count", [](Bytes& b) { b.resize(psv::hd_file_count + 3); },
         "the file is cut short"},
        {"cut in the folder's record", [&](Bytes& b) { b.resize(top + 50); },
         "the file is cut short"},
        {"cut in a file's record", [&](Bytes& b) { b.resize(record(1) + 59); },
         "the file is cut short"},
        {"another save type", [](Bytes& b) { put_u32(b, psv::hd_type, 3); },
         "the file's header is damaged"},
        {"a folder mode without the directory bit",
         [&](Bytes& b) { put_u32(b, top + psv::fo_mode, cf::written_file_mode); },
         "the file's header is damaged"},
        {"a count of one file more, the data not following",
         [](Bytes& b) {
             // Cuts the file right behind its two records, so the third one that the count
             // promises would start at the end.
             b.resize(record(2));
             put_u32(b, psv::hd_file_count, 3);
         },
         "the file is cut short"},
        {"a count of four billion", [](Bytes& b) { put_u32(b, psv::hd_file_count, 0xFFFFFFFF); },
         "the file is cut short"},
        {"a data offset outside the file",
         [](Bytes& b) {
             // The second file has 20 bytes and this offset leaves 19, so its data ends one byte
             // too far. In the two cases that follow, offset 0xFFFFFFFF plus length 10 would wrap
             // to 9 in 32 bits and seem to lie inside the file.
             put_u32(b, record(1) + psv::fi_offset, static_cast<std::uint32_t>(b.size()) - 19);
         },
         "the file is cut short"},
        {"a data offset of four billion",
         [](Bytes& b) { put_u32(b, record(0) + psv::fi_offset, 0xFFFFFFFF); },
         "the file is cut short"},
        {"a length of four billion",
         [](Bytes& b) { put_u32(b, record(0) + psv::fi_length, 0xFFFFFFFF); },
         "the file is cut short"},
        {"a subfolder",
         [](Bytes& b) { put_u32(b, record(1) + psv::fi_mode, cf::written_directory_mode); },
         "the save holds a folder, which a PS2 save does not"},
        {"a deleted file", [](Bytes& b) { put_u32(b, record(0) + psv::fi_mode, 0x0497); },
         "the file is damaged"},
        {"neither a file nor a folder",
         [](Bytes& b) { put_u32(b, record(0) + psv::fi_mode, 0x8407); }, "the file is damaged"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damages apart.
        Bytes file = test::make_psv(small);
        c.damage(file);
        EXPECT_EQ(failure(file), c.message) << c.what;
    }
}

// The whole file table must lie in the file before any record of it is judged: a count past
// the records makes the bytes after them (here the zeros of a file's data) look like records.
TEST(PsvReader, ACountBeyondTheTableIsCutShortNotAFolder) {
    const OutSave zeros{"BASLUS-29174NR2", 1041292800, {{"a", Bytes(10, 1)}, {"b", Bytes(200, 0)}}};
    const Bytes intact = test::make_psv(zeros);
    // The division rounds down, so one more than this is the smallest count whose table runs past
    // the end.
    const std::size_t records_in_file = (intact.size() - psv::file_records) / psv::file_record_len;
    const std::uint32_t counts[] = {static_cast<std::uint32_t>(records_in_file + 1), 1000,
                                    0xFFFFFFFF};
    for (const std::uint32_t count : counts) {
        Bytes file = intact;
        put_u32(file, psv::hd_file_count, count);
        EXPECT_EQ(failure(file), "the file is cut short") << count;
    }
    // A count that fits the file still has the bytes after the table judged as a record: zeros,
    // neither a file nor a folder, which is a damaged file.
    Bytes file = intact;
    // The file has two records, so the third is taken from the data that follows them. The 200
    // bytes of the second file leave room for it, which is why the message changes.
    put_u32(file, psv::hd_file_count, 3);
    EXPECT_EQ(failure(file), "the file is damaged");
}

TEST(PsvReader, ARealFileFromAPs3) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes file = test::read_file(test::fixture("real/BESCES-5050152455A.psv"));
    ASSERT_TRUE(is_psv_file(file));
    const SaveFolder f = read_psv(file);
    test::expect_the_real_save(f, "b3b512c1a1ab1e4b767cf9d7c1af95df");
    // In UTC this is 16:45:07 on the day before.
    EXPECT_EQ(f.saved, 1525452307);  // 2018-05-05 01:45:07 in Japan
    // Where the PS3 put each file's data.
    const ByteView v(file, "");
    // These check the fixture itself and not the reader, which returns data without its offset.
    EXPECT_EQ(v.u32(record(0) + psv::fi_offset), 340u);
    EXPECT_EQ(v.u32(record(1) + psv::fi_offset), 1304u);
    EXPECT_EQ(v.u32(record(2) + psv::fi_offset), 47664u);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
