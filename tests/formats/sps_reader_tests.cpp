/*
 * Checks is_sps_file and read_sps, and in one test read_psv beside it, on files made by the shared
 * test helpers and on one real file. A .sps has a magic, texts with their lengths, a length of the
 * rest, then the folder's header and a header with data for each file, and four checksum bytes at
 * the end. Since the headers follow one another, a wrong length in one shifts where the next is
 * looked for. The tests find their targets with sps_folder_at and sps_file_at.
 */
#include "formats/sps.h"

#include <gtest/gtest.h>

#include <functional>

#include "card/card_format.h"
#include "formats/psv.h"
#include "formats/sps_format.h"
#include "support/bad_message.h"
#include "support/real_save.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace cf = card_format;
namespace sps = sps_format;

const OutSave two_files{"BASLUS-29174NR2",
                        1041292800,
                        {{"BASLUS-29174NR2", test::game_save(3)}, {"icon.sys", Bytes(964, 1)}}};

// Small enough that a length or count a little too large points past the end.
const OutSave small{"BASLUS-29174NR2", 1041292800, {{"a", Bytes(10, 1)}, {"b", Bytes(20, 2)}}};

// Gives the message with which read_sps refuses a file, for comparison with the table.
std::string failure(const Bytes& file) {
    return test::bad_message([&] { read_sps(file); });
}

// The mode is stored high byte first, so 0x8497 becomes 84 and then 97. The calls to at() throw if
// the position lies outside the file.
void put_mode(Bytes& file, std::size_t header_at, std::uint16_t mode) {
    file.at(header_at + sps::hd_mode) = static_cast<std::uint8_t>(mode >> 8);
    file.at(header_at + sps::hd_mode + 1) = static_cast<std::uint8_t>(mode);
}

TEST(SpsReader, ReadsTheFolderAndItsFilesInOrder) {
    // A header states its own length and may be longer than 98 bytes. With 250 the reader has to
    // skip the extra bytes, or it would take them for file data.
    for (const std::uint16_t header_len : {98, 250}) {
        const Bytes file = test::make_sps(two_files, header_len);
        ASSERT_TRUE(is_sps_file(file));
        const SaveFolder f = read_sps(file);
        EXPECT_EQ(f.name, "BASLUS-29174NR2");
        EXPECT_EQ(f.saved, 1041292800);
        ASSERT_EQ(f.files.size(), 2u);
        EXPECT_EQ(f.files[0].name, "BASLUS-29174NR2");
        EXPECT_EQ(f.files[0].data, test::game_save(3));
        EXPECT_EQ(f.files[1].name, "icon.sys");
        EXPECT_EQ(f.files[1].data, Bytes(964, 1));
    }
}

TEST(SpsReader, AnEmptyFolderAndAnInvalidTime) {
    const SaveFolder f = read_sps(test::make_sps(OutSave{"BASLUS-29174NR2", 0, {}}));
    EXPECT_EQ(f.name, "BASLUS-29174NR2");
    EXPECT_EQ(f.saved, 0);
    EXPECT_TRUE(f.files.empty());
}

TEST(SpsReader, TheMagicIsAllSeventeenBytes) {
    Bytes file = test::make_sps(two_files);
    EXPECT_FALSE(is_sps_file(Bytes(file.begin(), file.begin() + 16)));
    // The thirteen letters take bytes 4 to 16, so this is the last one. Byte 0, ahead of the
    // letters, is compared too, as the second change shows.
    file[16] = 'f';  // "SharkPortSavf"
    EXPECT_FALSE(is_sps_file(file));
    file = test::make_sps(two_files);
    file[0] = 12;
    EXPECT_FALSE(is_sps_file(file));
}

// The small sample keeps the distances to the end short: behind the second file's 20 bytes come
// four checksum bytes. A length of 20 + 4 would therefore still fit, and 20 + 5 is the first that
// does not.
TEST(SpsReader, Damage) {
    const std::size_t top = test::sps_folder_at;
    const std::size_t first = test::sps_file_at(small, 0);
    const std::size_t second = test::sps_file_at(small, 1);
    const std::size_t title_length = sps::first_text;
    // The comment's length sits directly before this field, because the made file's comment is
    // empty; hence rest_length - 4 in the table.
    const std::size_t rest_length = top - 4;  // the length of the rest, not read
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* message;
    };
    // The size field has two meanings: for the folder it counts the files plus two, for a file it
    // is the length of the data. So 5 promises three files where the sample has two, and 1 is too
    // small for any folder.
    const Case cases[] = {
        {"magic only", [](Bytes& b) { b.resize(sps::magic_len); }, "the file is cut short"},
        {"cut in the title's length", [&](Bytes& b) { b.resize(title_length + 2); },
         "the file is cut short"},
        {"a title past the end", [&](Bytes& b) { put_u32(b, title_length, 0xFFFFFFF0); },
         "the file is cut short"},
        {"a comment past the end", [&](Bytes& b) { put_u32(b, rest_length - 4, 1000000); },
         "the file is cut short"},
        {"cut in the rest's length", [&](Bytes& b) { b.resize(rest_length + 3); },
         "the file is cut short"},
        {"cut in the folder's header", [&](Bytes& b) { b.resize(top + 97); },
         "the file is cut short"},
        {"a folder header below 98 bytes", [&](Bytes& b) { put_u16(b, top, 97); },
         "the file's header is damaged"},
        {"a folder header past the end", [&](Bytes& b) { put_u16(b, top, 0xFFFF); },
         "the file is cut short"},
        {"a folder mode without the directory bit",
         [&](Bytes& b) { put_mode(b, top, cf::written_file_mode); },
         "the file's header is damaged"},
        {"a deleted folder", [&](Bytes& b) { put_mode(b, top, 0x0427); },
         "the file's header is damaged"},
        {"a folder count below two", [&](Bytes& b) { put_u32(b, top + sps::hd_size, 1); },
         "the file's header is damaged"},
        {"a count of one file more", [&](Bytes& b) { put_u32(b, top + sps::hd_size, 5); },
         "the file is cut short"},
        {"a header in the last bytes, its length field inside the file",
         [&](Bytes& b) {
             // The third header would begin at the checksum, with 4 + 50 = 54 bytes left. That is
             // enough to read its length field but less than the 98 bytes a header needs, so
             // having the length field alone must not be taken as having the header.
             put_u32(b, top + sps::hd_size, 5);
             b.resize(b.size() + 50);
         },
         "the file is cut short"},
        {"a count of four billion", [&](Bytes& b) { put_u32(b, top + sps::hd_size, 0xFFFFFFFF); },
         "the file is cut short"},
        {"a file header below 98 bytes", [&](Bytes& b) { put_u16(b, second, 40); },
         "the file's header is damaged"},
        {"a file's data past the end", [&](Bytes& b) { put_u32(b, second + sps::hd_size, 20 + 5); },
         "the file is cut short"},
        {"a file length of four billion",
         [&](Bytes& b) { put_u32(b, first + sps::hd_size, 0xFFFFFFFF); }, "the file is cut short"},
        {"a subfolder", [&](Bytes& b) { put_mode(b, second, cf::written_directory_mode); },
         "the save holds a folder, which a PS2 save does not"},
        {"a deleted file", [&](Bytes& b) { put_mode(b, first, 0x0497); },
         "the save holds a folder, which a PS2 save does not"},
    };
    for (const Case& c : cases) {
        // Made anew for each case; the offsets above stay valid because they were worked out for
        // the same sample.
        Bytes file = test::make_sps(small);
        c.damage(file);
        EXPECT_EQ(failure(file), c.message) << c.what;
    }
}

// Tools write the length of the rest carelessly, and other readers skip it: only the file's
// own end bounds the headers and data.
TEST(SpsReader, TheLengthOfTheRestIsNotRead) {
    const std::size_t rest_length = test::sps_folder_at - 4;
    const Bytes intact = test::make_sps(two_files);
    // Counts what follows the length field, the checksum included, so one more than this points
    // past the end.
    const std::size_t after_it = intact.size() - test::sps_folder_at;
    const std::uint32_t lengths[] = {
        0,
        static_cast<std::uint32_t>(test::sps_file_at(two_files, 1) - test::sps_folder_at),
        static_cast<std::uint32_t>(after_it),      // the checksum taken in
        static_cast<std::uint32_t>(after_it + 1),  // past the end
        0xFFFFFFFF,
    };
    for (const std::uint32_t length : lengths) {
        Bytes file = intact;
        put_u32(file, rest_length, length);
        const SaveFolder f = read_sps(file);
        EXPECT_EQ(f.name, "BASLUS-29174NR2") << length;
        ASSERT_EQ(f.files.size(), 2u) << length;
        EXPECT_EQ(f.files[0].data, test::game_save(3)) << length;
        EXPECT_EQ(f.files[1].data, Bytes(964, 1)) << length;
    }
    // Without the checksum, and with the last file's data reaching into where it would be.
    Bytes no_checksum = intact;
    // Drops the four checksum bytes; the save must still be read, so the checksum is not required.
    no_checksum.resize(intact.size() - 4);
    EXPECT_EQ(read_sps(no_checksum).files.size(), 2u);
    Bytes longer = intact;
    // 964 + 4 takes the checksum in as data. The reader accepts this because the data still ends
    // within the file.
    put_u32(longer, test::sps_file_at(two_files, 1) + sps::hd_size, 964 + 4);
    ASSERT_EQ(read_sps(longer).files.size(), 2u);
    EXPECT_EQ(read_sps(longer).files[1].data.size(), 968u);
}

// A folder whose own time is not valid has the time of its main file, the file of the
// folder's name, as on a card; any other file's time is not the save's.
TEST(SpsAndPsvReaders, TheMainFilesTimeStandsInForAnInvalidFolderTime) {
    constexpr std::int64_t created = 1041292800;  // every created timestamp: never the save's
    // The four times differ, so the result shows which field was read.
    constexpr std::int64_t folder_time = 1100000000;
    constexpr std::int64_t main_time = 1200000000;
    constexpr std::int64_t icon_time = 1300000000;
    const std::string name = "BASLUS-29174NR2";
    // The icon comes first, so a reader that took the first file's time would return 1300000000
    // and fail.
    const OutSave save{name, created, {{"icon.sys", Bytes(964, 1)}, {name, test::game_save(3)}}};
    const OutSave no_main{name, created, {{"icon.sys", Bytes(964, 1)}}};
    struct Case {
        const char* what;
        // A reference to one of the two saves above, which outlive the table.
        const OutSave& save;
        test::StoredTimes times;
        std::int64_t saved;
    };
    const Case cases[] = {
        {"a valid folder time", save, {folder_time, {icon_time, main_time}}, folder_time},
        {"an invalid folder time", save, {0, {icon_time, main_time}}, main_time},
        {"both invalid", save, {0, {icon_time, 0}}, 0},
        {"no main file", no_main, {0, {icon_time}}, 0},
    };
    for (const Case& c : cases) {
        // Both formats are held to the same rule with the same stored times.
        EXPECT_EQ(read_sps(test::make_sps(c.save, c.times)).saved, c.saved) << c.what;
        EXPECT_EQ(read_psv(test::make_psv(c.save, c.times)).saved, c.saved) << c.what << " (.psv)";
    }
}

TEST(SpsReader, ARealFileFromAnotherTool) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes file = test::read_file(test::fixture("real/BESCES-50501REZ.sps"));
    ASSERT_TRUE(is_sps_file(file));
    const SaveFolder f = read_sps(file);
    test::expect_the_real_save(f);
    // In UTC this is 13:10:12 on the same day.
    EXPECT_EQ(f.saved, 1524316212);  // 2018-04-21 22:10:12 in Japan
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
