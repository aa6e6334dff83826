// The fresh card: every field a console's format writes, checked against this table and against
// a card an emulator formatted; read by the card reader as an empty card, and taking a save
// through the card writer.
#include "card/card_formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "card/card_reader.h"
#include "card/card_writer.h"
#include "card/page_ecc.h"
#include "card/ps2_time.h"
#include "support/card_writer_probe.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

constexpr std::int64_t formatted_at = 1524322389;  // 2018-04-21 23:53:09 in Japan
constexpr std::size_t page = 512;
constexpr std::size_t raw_page = 528;
constexpr std::size_t ecc_size = 8650752;
constexpr std::size_t plain_size = 8388608;
// Erase blocks 0 to 5 (pages 0 to 95) hold the superblock, the indirect FAT, the FAT and the
// root directory at cluster 41.
constexpr std::size_t written_pages = 96;

// Page p's data, whatever the form.
const std::uint8_t* data_of(const Bytes& image, std::size_t p) {
    return image.data() + p * (image.size() == ecc_size ? raw_page : page);
}

std::uint32_t word(const Bytes& image, std::size_t p, std::size_t at, std::size_t width) {
    const std::uint8_t* d = data_of(image, p) + at;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v |= std::uint32_t{d[i]} << (8 * i);
    return v;
}

TEST(CardFormatter, WritesTheSuperblockAsAConsoleFormatsTheCard) {
    struct Field {
        std::size_t at;
        std::size_t width;
        std::uint32_t value;
        const char* what;
    };
    std::vector<Field> fields = {
        {0x28, 2, 512, "page_len"},
        {0x2A, 2, 2, "pages per cluster"},
        {0x2C, 2, 16, "pages per erase block"},
        {0x2E, 2, 0xFF00, "the word 0xFF00"},
        {0x30, 4, 8192, "clusters per card"},
        {0x34, 4, 41, "alloc_offset"},
        {0x38, 4, 8135, "alloc_end"},
        {0x3C, 4, 0, "rootdir_cluster"},
        {0x40, 4, 1023, "backup block 1"},
        {0x44, 4, 1022, "backup block 2"},
        {0x50, 4, 8, "indirect FAT cluster 0"},
        {0x150, 1, 2, "card type"},
        {0x151, 1, 0x2B, "card flags"},
    };
    for (std::size_t i = 1; i < 32; ++i)
        fields.push_back({0x50 + 4 * i, 4, 0, "indirect FAT cluster list, unused"});
    for (std::size_t i = 0; i < 32; ++i)
        fields.push_back({0xD0 + 4 * i, 4, 0xFFFFFFFF, "bad-block list"});

    for (const bool ecc : {true, false}) {
        SCOPED_TRACE(ecc ? "with ECC" : "without ECC");
        const Bytes card = format_card(ecc, formatted_at);
        ASSERT_EQ(card.size(), ecc ? ecc_size : plain_size);
        EXPECT_EQ(std::memcmp(data_of(card, 0), "Sony PS2 Memory Card Format ", 28), 0);
        EXPECT_EQ(std::memcmp(data_of(card, 0) + 0x1C, "1.2.0.0\0\0\0\0\0", 12), 0);
        for (const Field& f : fields)
            EXPECT_EQ(word(card, 0, f.at, f.width), f.value) << f.what << " at " << f.at;
    }
}

TEST(CardFormatter, TheReaderSeesAnEmptyCard) {
    for (const bool ecc : {true, false}) {
        SCOPED_TRACE(ecc ? "with ECC" : "without ECC");
        const Bytes card = format_card(ecc, formatted_at);
        EXPECT_TRUE(read_card(card).empty());
        CardReader reader(card);
        reader.parse_superblock();
        EXPECT_EQ(reader.geometry().has_ecc(), ecc);
        const std::vector<CardEntry> root = reader.read_directory(0, 2);
        EXPECT_EQ(root[0].name, ".");
        EXPECT_EQ(root[0].mode, 0x8427);
        EXPECT_EQ(root[0].length, 2u);
        EXPECT_EQ(root[1].name, "..");
        EXPECT_EQ(root[1].mode, 0xA426);  // hidden, as the console writes it
        for (const CardEntry& e : root) {
            EXPECT_EQ(e.cluster, 0u) << e.name;
            EXPECT_EQ(ps2_time_to_unix(e.second, e.minute, e.hour, e.day, e.month, e.year),
                      formatted_at)
                << e.name;
        }
    }
}

TEST(CardFormatter, EveryAllocatableClusterIsFree) {
    const Bytes card = format_card(true, formatted_at);
    // The indirect FAT at cluster 8 names the FAT's clusters 9 to 40, then nothing.
    for (std::size_t w = 0; w < 256; ++w) {
        const std::uint32_t expected = w < 32 ? 9 + static_cast<std::uint32_t>(w) : 0xFFFFFFFF;
        ASSERT_EQ(word(card, 16 + w / 128, 4 * (w % 128), 4), expected) << "word " << w;
    }
    const CardWriter writer = make_card_writer(card);
    EXPECT_EQ(CardWriterProbe::usable_clusters(writer), 8135u);
    EXPECT_EQ(CardWriterProbe::fat_entry(writer, 0).value, 0xFFFFFFFF);  // the root's one cluster
    for (std::uint32_t r = 1; r < 8135; ++r)
        ASSERT_EQ(CardWriterProbe::fat_entry(writer, r).value, 0x7FFFFFFFu) << "cluster " << r;
    // The FAT's entries past the allocatable area (its 32 clusters hold 8192).
    for (std::uint32_t r = 8135; r < 8192; ++r) {
        const std::size_t entry = 9 * 2 * page + 4 * std::size_t{r};
        ASSERT_EQ(word(card, entry / page, entry % page, 4), 0xFFFFFFFF) << "entry " << r;
    }
}

// What a save takes, in the card's clusters of 1024 bytes: each file's, the folder's directory
// of 512-byte entries, and for the first save a second cluster for the root, whose first holds
// "." and "..".
std::uint64_t save_kb(const OutSave& save, bool first_save) {
    std::uint64_t clusters = (2 + save.files.size() + 1) / 2 + (first_save ? 1 : 0);
    for (const SaveFile& f : save.files)
        clusters += (f.data.size() + 1023) / 1024;
    return clusters;
}

const OutSave too_large{"BESLES-55555NR2", 0, {{"BESLES-55555NR2", Bytes(9u << 20, 1)}}};

// The free space the writer counts, in KB, told by its refusal of a save too large for it.
std::string free_space_refusal(const Bytes& card) {
    CardWriter writer = make_card_writer(card);
    try {
        writer.add_folder(too_large);
    } catch (const Bad& bad) {
        return bad.what();
    }
    return "no refusal";
}

std::string refusal_with_free_kb(std::uint64_t free_kb, bool first_save) {
    return "the card has " + std::to_string(free_kb) + " KB free, the save needs " +
           std::to_string(save_kb(too_large, first_save)) + " KB";
}

TEST(CardFormatter, HasTheFreeSpaceOfAFreshCardAndTakesASave) {
    const OutSave save{"BASLUS-29174NR2",
                       1041292800,
                       {{"BASLUS-29174NR2", test::game_save(4)},
                        {"icon.sys", Bytes(964, 2)},
                        {"rvx6.ico", Bytes(3000, 3)}}};
    ASSERT_EQ(save_kb(save, true), 78u);
    for (const bool ecc : {true, false}) {
        SCOPED_TRACE(ecc ? "with ECC" : "without ECC");
        const Bytes card = format_card(ecc, formatted_at);
        // 8135 allocatable clusters less the root's: 8,329,216 bytes.
        EXPECT_EQ(free_space_refusal(card), refusal_with_free_kb(8134, true));

        CardWriter writer = make_card_writer(card);
        writer.add_folder(save);
        const Bytes with_save = writer.take_image();
        const std::vector<SaveFolder> saves = read_card(with_save);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].name, "BASLUS-29174NR2");
        EXPECT_EQ(saves[0].saved, 1041292800);
        EXPECT_EQ(saves[0].files.at(0).data, test::game_save(4));
        EXPECT_EQ(free_space_refusal(with_save),
                  refusal_with_free_kb(8134 - save_kb(save, true), false));
    }
}

TEST(CardFormatter, PagesNeverWrittenAreErased) {
    const Bytes card = format_card(true, formatted_at);
    for (std::size_t p = 0; p < card.size() / raw_page; ++p) {
        const std::uint8_t* at = card.data() + p * raw_page;
        if (p < written_pages) {
            ASSERT_EQ(Bytes(at + page, at + raw_page), page_ecc(at, page)) << "page " << p;
        } else {
            ASSERT_TRUE(std::all_of(at, at + raw_page, [](std::uint8_t b) { return b == 0xFF; }))
                << "page " << p;
        }
    }
    // The same data without spare areas, but page 1, which tells the form (below).
    const Bytes plain = format_card(false, formatted_at);
    for (std::size_t p = 0; p < plain.size() / page; ++p) {
        if (p == 1) continue;
        ASSERT_EQ(std::memcmp(data_of(plain, p), card.data() + p * raw_page, page), 0) << p;
    }
    EXPECT_TRUE(std::all_of(data_of(plain, 1), data_of(plain, 1) + page,
                            [](std::uint8_t b) { return b == 0; }));
}

// How a general card tool tells a card's form from its content alone, knowing nothing of its
// size: the 16 bytes after the first 512 are page 0's spare area when they are its ECC or
// erased flash (0xFF); otherwise they are page 1's data and the card has no spare areas.
bool content_says_ecc(const Bytes& image) {
    if (image.size() < page + 16) return false;
    const Bytes after(image.begin() + page, image.begin() + page + 16);
    return after == page_ecc(image.data(), page) ||
           std::all_of(after.begin(), after.end(), [](std::uint8_t b) { return b == 0xFF; });
}

// The program tells the form by the size; a tool that tells it by the content must come to the
// same form for every card the program makes, or it reads every page after the first wrongly.
TEST(CardFormatter, ItsFormIsToldTheSameFromTheContent) {
    for (const bool ecc : {true, false}) {
        SCOPED_TRACE(ecc ? "with ECC" : "without ECC");
        const Bytes card = format_card(ecc, formatted_at);
        EXPECT_EQ(card.size() == ecc_size, ecc);
        EXPECT_EQ(content_says_ecc(card), ecc);
        // With a save on it, as a new card is put on the disk.
        CardWriter writer = make_card_writer(card);
        writer.add_folder(
            OutSave{"BASLUS-29174NR2",
                    formatted_at,
                    {{"BASLUS-29174NR2", test::game_save(2)}, {"icon.sys", Bytes(964, 1)}}});
        const Bytes with_save = writer.take_image();
        EXPECT_EQ(content_says_ecc(with_save), ecc);
        EXPECT_EQ(read_card(with_save).at(0).files.at(0).data, test::game_save(2));
    }
    // Page 1 erased, as the card without ECC was made before: the content says ECC, wrongly.
    Bytes erased_page_1 = format_card(false, formatted_at);
    std::fill_n(erased_page_1.begin() + page, page, std::uint8_t{0xFF});
    EXPECT_TRUE(content_says_ecc(erased_page_1));
}

TEST(CardFormatter, AnEmulatorsCardIsToldByTheContentToo) {
    SKIP_WITHOUT_FIXTURES();
    EXPECT_TRUE(content_says_ecc(test::read_file(test::fixture("real/mc01.ps2"))));
}

// The card an emulator made and formatted, with its two saves written since: what they did not
// change is what the fresh card holds.
TEST(CardFormatter, IsTheCardAnEmulatorFormatted) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes real = test::read_file(test::fixture("real/mc01.ps2"));
    ASSERT_EQ(real.size(), ecc_size);
    const Bytes card = format_card(true, formatted_at);
    auto same_page = [&](std::size_t p) {
        return std::memcmp(card.data() + p * raw_page, real.data() + p * raw_page, raw_page) == 0;
    };
    // The superblock's page, whole (its data and its spare area), and the rest of the first
    // erase block but page 1, where that card keeps eight bytes of its own.
    EXPECT_TRUE(same_page(0));
    // Page 1 was formatted as erased data with its ECC, as here; the eight bytes were put there
    // later, without their ECC.
    EXPECT_EQ(std::memcmp(card.data() + raw_page + page, real.data() + raw_page + page, 16), 0);
    for (std::size_t p = 2; p < 16; ++p)
        EXPECT_TRUE(same_page(p)) << "page " << p;
    // The indirect FAT's cluster, pages 16 and 17.
    EXPECT_TRUE(same_page(16));
    EXPECT_TRUE(same_page(17));
    // The FAT past the 60 clusters the saves took.
    for (std::size_t r = 60; r < 8192; ++r) {
        const std::size_t entry = 9 * 2 * page + 4 * r;
        ASSERT_EQ(word(card, entry / page, entry % page, 4),
                  word(real, entry / page, entry % page, 4))
            << "FAT entry " << r;
    }
    // The root's "." and ".." entries but their counts and times.
    for (std::size_t e = 0; e < 2; ++e) {
        EXPECT_EQ(word(card, 82 + e, 0, 2), word(real, 82 + e, 0, 2)) << "mode of entry " << e;
        EXPECT_EQ(std::memcmp(data_of(card, 82 + e) + 0x40, data_of(real, 82 + e) + 0x40, 32), 0);
    }
    // Erased flash past what the saves wrote, up to the backup block the card last used.
    for (std::size_t p = 208; p < 16368; ++p)
        ASSERT_TRUE(same_page(p)) << "page " << p;
}

// A card never formatted, as an emulator makes a new one: one of the sizes format_card makes can
// be formatted by an export; another one, larger, is still told for what it is.
TEST(CardFormatter, TellsACardNeverFormatted) {
    Bytes written_past_first_page(plain_size, 0xFF);
    written_past_first_page[page] = 0;
    Bytes written_in_first_page(plain_size, 0xFF);
    written_in_first_page[page - 1] = 0;
    const struct {
        const char* what;
        Bytes image;
        std::optional<bool> form;
        bool erased;
    } cases[] = {
        {"8 MiB erased", Bytes(plain_size, 0xFF), false, true},
        {"8 MiB with ECC erased", Bytes(ecc_size, 0xFF), true, true},
        {"16 MiB erased", Bytes(2 * plain_size, 0xFF), std::nullopt, true},
        {"1 MiB erased", Bytes(plain_size / 8, 0xFF), std::nullopt, false},
        {"written past its first page", written_past_first_page, std::nullopt, true},
        {"written in its first page", written_in_first_page, std::nullopt, false},
        {"formatted", format_card(false, formatted_at), std::nullopt, false},
        {"formatted with ECC", format_card(true, formatted_at), std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(erased_card_form(c.image), c.form) << c.what;
        EXPECT_EQ(is_erased_card(c.image), c.erased) << c.what;
    }
    EXPECT_TRUE(starts_erased(Bytes{0xFF}));
    EXPECT_TRUE(starts_erased(Bytes{0xFF, 0}));
    EXPECT_FALSE(starts_erased(Bytes{0xFE, 0xFF}));
    EXPECT_FALSE(starts_erased(Bytes{}));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
