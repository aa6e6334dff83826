#include "formats/cbs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/cbs_cipher.h"
#include "formats/zlib.h"
#include "support/bad_message.h"
#include "support/real_save.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

constexpr const char* file_cut_short = "the file is cut short";
constexpr const char* header_damaged = "the file's header is damaged";
constexpr const char* data_cut_short = "the save's data is cut short";
constexpr const char* holds_folder = "the save holds a folder, which a PS2 save does not";

constexpr std::uint16_t file_mode = 0x8497;
constexpr std::uint16_t folder_mode = 0x8427;

// 2018-04-21 23:53:09 in Japan, as stored in a PS2 timestamp.
const Bytes april_2018 = {0x00, 9, 53, 23, 21, 4, 0xE2, 0x07};
constexpr std::int64_t april_2018_unix = 1524322389;

// One entry of the uncompressed body and the file's bytes after it.
Bytes entry(const std::string& name, const Bytes& data, std::uint16_t mode = file_mode,
            std::optional<std::uint32_t> length = std::nullopt) {
    Bytes e(64, 0);
    put_u32(e, 16, length.value_or(static_cast<std::uint32_t>(data.size())));
    put_u16(e, 20, mode);
    put_name(e, 32, name);
    append(e, data);
    return e;
}

// A .cbs file of the body; any header field can be set apart from what the body gives.
struct Cbs {
    Bytes body;
    std::string name = "BASLUS-29174RVX";
    Bytes modified = april_2018;
    std::uint32_t data_offset = 296;
    std::optional<std::uint32_t> body_size;
    std::optional<std::uint32_t> compressed_size;
    Bytes after;  // bytes that follow the enciphered stream

    Bytes file() const {
        Bytes stream = zlib_stored(body);
        cbs_crypt(stream);
        Bytes f(296, 0);
        f[0] = 'C';
        f[1] = 'F';
        f[2] = 'U';
        put_u32(f, 8, data_offset);
        put_u32(f, 12, body_size.value_or(static_cast<std::uint32_t>(body.size())));
        put_u32(f, 16, compressed_size.value_or(static_cast<std::uint32_t>(stream.size())));
        put_name(f, 0x14, name);
        std::copy(modified.begin(), modified.end(), f.begin() + 0x3C);
        f.resize(data_offset);  // a smaller offset cuts the header short, a larger one pads it
        append(f, stream);
        append(f, after);
        return f;
    }
};

std::string message_of(const Bytes& file) {
    return test::bad_message([&] { read_cbs(file); });
}

Bytes bytes_of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Cbs two_files() {
    Cbs c;
    c.body = entry("BASLUS-29174RVX", test::game_save());
    append(c.body, entry("icon.sys", bytes_of("PS2D and some more")));
    return c;
}

TEST(CbsReader, ReadsTheFolderItsTimeAndItsFiles) {
    Cbs c = two_files();
    append(c.body, entry("empty", {}));
    append(c.body, entry("a name of thirty-two bytes, full", bytes_of("x")));
    const SaveFolder folder = read_cbs(c.file());
    EXPECT_EQ(folder.name, "BASLUS-29174RVX");
    EXPECT_EQ(folder.saved, april_2018_unix);
    ASSERT_EQ(folder.files.size(), 4u);
    EXPECT_EQ(folder.files[0].name, "BASLUS-29174RVX");
    EXPECT_EQ(folder.files[0].data, test::game_save());
    EXPECT_EQ(folder.files[1].name, "icon.sys");
    EXPECT_EQ(folder.files[1].data, bytes_of("PS2D and some more"));
    EXPECT_EQ(folder.files[2].name, "empty");
    EXPECT_TRUE(folder.files[2].data.empty());
    EXPECT_EQ(folder.files[3].name, "a name of thirty-two bytes, full");
}

TEST(CbsReader, GivesNoTimeForAnInvalidTimestamp) {
    Cbs c = two_files();
    c.modified = Bytes(8, 0);
    EXPECT_EQ(read_cbs(c.file()).saved, 0);
}

TEST(CbsReader, ReadsAnEmptyBodyAsAFolderWithoutFiles) {
    Cbs c;
    const SaveFolder folder = read_cbs(c.file());
    EXPECT_EQ(folder.name, "BASLUS-29174RVX");
    EXPECT_TRUE(folder.files.empty());
}

TEST(CbsReader, TakesTheBodyByTheCompressedSize) {
    struct Case {
        const char* what;
        std::size_t extra_after;   // bytes after the stream
        std::int64_t size_change;  // compressed size against the stream's real size
        bool whole_file;           // compressed size set to the file's size
        const char* message;
    };
    const Case cases[] = {
        {"exact", 0, 0, false, "no error"},
        {"later bytes ignored", 40, 0, false, "no error"},
        {"the file's size: all bytes after the offset", 40, 0, true, "no error"},
        {"the file's size, nothing after the stream", 0, 0, true, "no error"},
        {"one byte more than there is", 0, 1, false, file_cut_short},
        {"larger than what follows, smaller than the file", 0, 200, false, file_cut_short},
        {"four bytes less: the stream without its checksum", 0, -4, false,
         "the compressed data ends too early"},
        {"five bytes less: the stream is cut", 0, -5, false, "the compressed data ends too early"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cbs c = two_files();
        c.after = Bytes(k.extra_after, 0x5A);
        const std::size_t stream_size = c.file().size() - 296 - k.extra_after;
        c.compressed_size = static_cast<std::uint32_t>(stream_size + k.size_change);
        if (k.whole_file) c.compressed_size = static_cast<std::uint32_t>(c.file().size());
        EXPECT_EQ(message_of(c.file()), k.message);
    }
}

TEST(CbsReader, ChecksTheDataOffsetAndTheBodySize) {
    struct Case {
        const char* what;
        std::uint32_t data_offset;
        std::uint32_t body_size;  // 0: the body's own size
        const char* message;
    };
    const Case cases[] = {
        {"offset 100", 100, 0, header_damaged},
        {"offset 123", 123, 0, header_damaged},
        {"offset 124", 124, 0, "no error"},
        {"body size 0x4000001", 296, 0x4000001, header_damaged},
        {"body size 0xFFFFFFFF", 296, 0xFFFFFFFF, header_damaged},
        {"body size 0x4000000", 296, 0x4000000, "no error"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cbs c = two_files();
        c.data_offset = k.data_offset;
        if (k.body_size != 0) c.body_size = k.body_size;
        EXPECT_EQ(message_of(c.file()), k.message);
    }
}

TEST(CbsReader, RefusesADataOffsetPastTheFile) {
    Bytes file = two_files().file();
    put_u32(file, 8, static_cast<std::uint32_t>(file.size() + 1));
    EXPECT_EQ(message_of(file), header_damaged);
    // At the very end the body is empty, and so no zlib stream.
    put_u32(file, 8, static_cast<std::uint32_t>(file.size()));
    put_u32(file, 16, 0);
    EXPECT_EQ(message_of(file), "not zlib data");
}

TEST(CbsReader, RefusesAFileTooShortForItsDataOffset) {
    Bytes file = two_files().file();
    EXPECT_EQ(message_of(Bytes(file.begin(), file.begin() + 11)), file_cut_short);
    EXPECT_EQ(message_of({}), file_cut_short);
    // Twelve bytes hold the offset, which then points past the file.
    EXPECT_EQ(message_of(Bytes(file.begin(), file.begin() + 12)), header_damaged);
}

TEST(CbsReader, RefusesEntriesThatAreNotFiles) {
    for (std::uint16_t mode :
         {folder_mode, std::uint16_t(0x0497), std::uint16_t(0x8437), std::uint16_t(0x0000)}) {
        SCOPED_TRACE(mode);
        Cbs c = two_files();
        append(c.body, entry("sub", {}, mode));
        EXPECT_EQ(message_of(c.file()), holds_folder);
    }
    // Only the three mode bits that tell a file are looked at.
    Cbs c = two_files();
    append(c.body, entry("other bits", bytes_of("ok"), 0x8017));
    EXPECT_EQ(read_cbs(c.file()).files.size(), 3u);
}

TEST(CbsReader, RefusesEntriesCutShort) {
    struct Case {
        const char* what;
        Bytes tail;  // after two whole entries
    };
    Bytes half_entry = entry("half", {});
    half_entry.resize(63);
    const Case cases[] = {
        {"an entry of 63 bytes", half_entry},
        {"data one byte short", entry("short", bytes_of("abc"), file_mode, 4)},
        {"a length near 4 GiB", entry("huge", bytes_of("abc"), file_mode, 0xFFFFFFFF)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cbs c = two_files();
        append(c.body, k.tail);
        EXPECT_EQ(message_of(c.file()), data_cut_short);
    }
    // A body size smaller than the body is a damaged file, not a last entry cut short.
    Cbs c = two_files();
    c.body_size = static_cast<std::uint32_t>(c.body.size() - 1);
    EXPECT_EQ(message_of(c.file()), "the file is damaged (it holds more than its header says)");
}

// The zlib stream's own Adler-32 is checked: a stream that still inflates but to other bytes
// (one byte changed inside a stored block, or its checksum changed) is a damaged file, never a
// save with a wrong byte; and a body size below what the stream holds is a damaged file, not a
// save that "holds a folder" (the last entry cut in the middle had been read as one).
TEST(CbsReader, ChecksTheStreamsChecksumAndLength) {
    const Cbs c = two_files();
    const Bytes good = c.file();
    ASSERT_EQ(message_of(good), "no error");
    const std::size_t stream_end = good.size();
    struct Case {
        const char* what;
        std::size_t at;  // in the deciphered stream, from its start
    };
    // The stored block's header is 2 + 5 bytes: its data starts at 7.
    const Case cases[] = {
        {"a byte of the first file's entry", 7 + 20},
        {"a byte of the second file's data", stream_end - 296 - 4 - 1},
        {"the checksum's first byte", stream_end - 296 - 4},
        {"the checksum's last byte", stream_end - 296 - 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bytes stream(good.begin() + 296, good.end());
        cbs_crypt(stream);
        stream[k.at] ^= 0x04;
        cbs_crypt(stream);
        Bytes damaged(good.begin(), good.begin() + 296);
        append(damaged, stream);
        EXPECT_EQ(message_of(damaged), "the file is damaged (its checksum does not match)");
    }
    for (const std::uint32_t declared : {0u, 64u, 100u}) {
        Cbs shorter = two_files();
        shorter.body_size = declared;
        EXPECT_EQ(message_of(shorter.file()),
                  "the file is damaged (it holds more than its header says)")
            << declared;
    }
}

TEST(CbsReader, PassesOnTheDecompressorsMessages) {
    Bytes file = two_files().file();
    file[296] ^= 0x01;  // the deciphered zlib header changes with it
    EXPECT_EQ(message_of(file), "not zlib data");

    file = two_files().file();
    file[296 + 6] ^= 0x01;  // the stored block's NLEN
    EXPECT_EQ(message_of(file), "the compressed data is damaged");
}

TEST(CbsReader, RecognisesTheMagic) {
    EXPECT_TRUE(is_cbs_file(two_files().file()));
    EXPECT_TRUE(is_cbs_file(Bytes{'C', 'F', 'U', 0}));
    EXPECT_FALSE(is_cbs_file(Bytes{'C', 'F', 'U'}));
    EXPECT_FALSE(is_cbs_file(Bytes{'C', 'F', 'U', 1}));
    EXPECT_FALSE(is_cbs_file(Bytes{'c', 'F', 'U', 0}));
    EXPECT_FALSE(is_cbs_file({}));
}

TEST(CbsReader, ReadsARealCodeBreakerFile) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes file = test::read_file(test::fixture("real/BESCES-50501REZ.cbs"));
    const SaveFolder folder = read_cbs(file);
    test::expect_the_real_save(folder);
    EXPECT_EQ(folder.saved, 0);  // its timestamps are all zero

    // Its body, deciphered, is a zlib stream of the best compression level.
    ASSERT_GE(file.size(), 296u + 3090u);
    Bytes body(file.begin() + 296, file.begin() + 296 + 3090);
    cbs_crypt(body);
    EXPECT_EQ(body[0], 0x78);
    EXPECT_EQ(body[1], 0xDA);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
