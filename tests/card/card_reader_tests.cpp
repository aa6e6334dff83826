#include "card/card_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "card/card_format.h"
#include "card/card_writer.h"
#include "support/bad_message.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace cf = card_format;
using test::CardBuilder;

constexpr std::int64_t some_time = 1041292800;  // 2002-12-31 09:00 in Japan

std::string read_failure(const Bytes& image) {
    return test::bad_message([&] { read_card(image); });
}

TEST(CardReader, ReadsTheSameFoldersWithAndWithoutEcc) {
    CardBuilder card;
    const Bytes save = test::game_save(3);
    card.add_folder("BASLUS-29174NR2", {{"icon.sys", Bytes(964, 1)}, {"BASLUS-29174NR2", save}},
                    some_time);
    card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", Bytes(3000, 2)}}, some_time + 60);

    const Bytes plain = card.image(false);
    const Bytes ecc = card.image(true);
    ASSERT_EQ(plain.size(), 8388608u);
    ASSERT_EQ(ecc.size(), 8650752u);
    for (const Bytes* image : {&plain, &ecc}) {
        const std::vector<SaveFolder> folders = read_card(*image);
        ASSERT_EQ(folders.size(), 2u);
        EXPECT_EQ(folders[0].name, "BASLUS-29174NR2");
        EXPECT_EQ(folders[0].saved, some_time);
        ASSERT_EQ(folders[0].files.size(), 1u);  // only the main file is read
        EXPECT_EQ(folders[0].files[0].name, "BASLUS-29174NR2");
        EXPECT_EQ(folders[0].files[0].data, save);
        EXPECT_EQ(folders[1].name, "BESLES-58246NR2");
        EXPECT_EQ(folders[1].saved, some_time + 60);
        EXPECT_EQ(folders[1].files[0].data, Bytes(3000, 2));
    }
    CardReader reader(ecc);
    reader.parse_superblock();
    EXPECT_EQ(reader.geometry().page_stride, 528u);
    EXPECT_TRUE(reader.geometry().has_ecc());
}

TEST(CardReader, TooFewRawPagesMeansNoEcc) {
    // 8,388,096 bytes is a multiple of 528 but holds fewer than 16384 pages with spare areas;
    // read as a card without ECC it still has all the pages the root needs.
    CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}}, some_time);
    Bytes image = card.image(false);
    image.resize(std::size_t{528} * 15886);
    CardReader reader(image);
    reader.parse_superblock();
    EXPECT_EQ(reader.geometry().page_stride, 512u);
    EXPECT_EQ(read_card(image).size(), 1u);
}

TEST(CardReader, RejectsWhatIsNoCardOrHasADamagedSuperblock) {
    Bytes image = CardBuilder().image();
    EXPECT_EQ(read_failure(Bytes(image.begin(), image.begin() + 339)),
              "not a PS2 memory card image");
    EXPECT_NE(read_failure(Bytes(image.begin(), image.begin() + 340)),
              "not a PS2 memory card image");
    Bytes wrong_magic = image;
    wrong_magic[27] = 'X';  // the magic's final blank
    EXPECT_EQ(read_failure(wrong_magic), "not a PS2 memory card image");

    struct Field {
        std::size_t offset;
        std::uint16_t value;
    };
    for (const Field f :
         {Field{cf::sb_page_len, 256}, Field{cf::sb_page_len, 0}, Field{cf::sb_page_len, 8193},
          Field{cf::sb_pages_per_cluster, 0}, Field{cf::sb_pages_per_cluster, 17}}) {
        Bytes damaged = image;
        put_u16(damaged, f.offset, f.value);
        EXPECT_EQ(read_failure(damaged), "the card's superblock is damaged")
            << f.offset << "=" << f.value;
    }
}

TEST(CardReader, ACardWithOnlyOtherGamesSavesHoldsNothingForUs) {
    CardBuilder card;
    card.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 5)}}, some_time);
    card.add_folder("BASLUS-29174NR", {{"BASLUS-29174NR", test::game_save()}}, some_time);
    EXPECT_TRUE(read_card(card.image()).empty());
}

TEST(CardReader, AGameFolderWithoutItsMainFileHasNoFilesAndTheFoldersTime) {
    CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"icon.sys", Bytes(964, 1)}}, some_time);
    const std::vector<SaveFolder> folders = read_card(card.image());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(folders[0].files.empty());
    EXPECT_EQ(folders[0].saved, some_time);
}

TEST(CardReader, AnEmptyMainFileIsReadWithoutTouchingTheFat) {
    CardBuilder card;
    const auto placed = card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", {}}}, some_time);
    ASSERT_EQ(placed.file_clusters[0], cf::fat_end);
    const std::vector<SaveFolder> folders = read_card(card.image());
    ASSERT_EQ(folders[0].files.size(), 1u);
    EXPECT_TRUE(folders[0].files[0].data.empty());
}

TEST(CardReader, TheFilesTimeWinsAndAnInvalidTimeIsUnknown) {
    CardBuilder card;
    const auto placed =
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}}, some_time);
    // The file's own modified time, when valid, is the save's time.
    const std::size_t file = card.entry_offset(placed.dir_cluster, 2);
    card.data()[file + cf::entry::modified + 3] = 10;  // 10:00 instead of 09:00
    EXPECT_EQ(read_card(card.image())[0].saved, some_time + 3600);

    for (const auto& [field, value] : {std::pair{5, 0}, std::pair{3, 24}}) {  // month 0, hour 24
        Bytes image = card.image();
        image[file + cf::entry::modified + field] = static_cast<std::uint8_t>(value);
        const std::size_t folder = card.root_entry_offset(placed.root_index);
        image[folder + cf::entry::modified + field] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(read_card(image)[0].saved, 0) << field;
    }
    Bytes old = card.image();
    put_u16(old, file + cf::entry::modified + 6, 1994);
    put_u16(old, card.root_entry_offset(placed.root_index) + cf::entry::modified + 6, 1994);
    EXPECT_EQ(read_card(old)[0].saved, 0);
}

TEST(CardReader, StopsALoopingChain) {
    CardBuilder card;
    const auto placed =
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}}, some_time);
    const std::uint32_t first = placed.file_clusters[0];
    card.set_fat(first + 1, cf::fat_in_use | first);  // the second cluster leads back
    // The chain alone is bounded by the allocatable area, however long the file claims to be.
    CardReader reader(card.data());
    reader.parse_superblock();
    try {
        reader.read_chain(first, cf::max_chain_bytes);
        FAIL() << "a looping chain was followed to its end";
    } catch (const Bad& bad) {
        EXPECT_STREQ(bad.what(), "the card's FAT is damaged");
    }
}

// Root entries that name one folder again and again, whose main file loops over one cluster
// and claims a megabyte: read together they would take gigabytes from an 8 MiB image (seen while
// reading the reader for its fuzz target, which had not reached it). Two entries of one
// folder share its directory's clusters, which is damage of both; a root that loops past its
// last cluster to hold 8000 of them is damage of the card.
TEST(CardReader, RefusesChainsThatTogetherHoldMoreThanTheImage) {
    CardBuilder card;
    const std::string name = "BASLUS-29174NR2";
    const auto placed = card.add_folder(name, {{name, Bytes(1000, 7)}}, some_time);
    const std::uint32_t file = placed.file_clusters[0];
    card.set_fat(file, cf::fat_in_use | file);
    put_u32(card.data(), card.entry_offset(placed.dir_cluster, 2) + cf::entry::length, 0x100000);
    // Root entries 2 and 3 share the root's second cluster.
    const std::size_t second = card.root_entry_offset(2);
    std::copy_n(card.data().begin() + static_cast<std::ptrdiff_t>(second), cf::entry_len,
                card.data().begin() + static_cast<std::ptrdiff_t>(card.root_entry_offset(3)));
    const std::size_t root_count = card.root_entry_offset(0) + cf::entry::length;

    put_u32(card.data(), root_count, 4);
    const std::vector<SaveFolder> twice = read_card(card.data());
    ASSERT_EQ(twice.size(), 2u);
    for (const SaveFolder& folder : twice) {
        EXPECT_EQ(folder.unreadable,
                  "its clusters are shared with BASLUS-29174NR2: the card is damaged");
        EXPECT_TRUE(folder.files.empty());
    }

    // 8000 times the folder: 8000 MiB, on a root whose second cluster leads back to itself.
    const std::uint32_t root_tail = card.fat(0) & ~cf::fat_in_use;
    card.set_fat(root_tail, cf::fat_in_use | root_tail);
    put_u32(card.data(), root_count, 2 + 8000);
    EXPECT_EQ(read_failure(card.data()),
              "the root directory's clusters run in a loop: the card is damaged");
}

TEST(CardReader, ReportsEachKindOfDamage) {
    CardBuilder card;
    const auto placed =
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}}, some_time);
    const std::size_t file_entry = card.entry_offset(placed.dir_cluster, 2);
    const std::size_t root_dot = card.root_entry_offset(0);
    const std::size_t folder_entry = card.root_entry_offset(placed.root_index);

    // Damage to the card as a whole fails it; damage to one save's chains makes that save not
    // ready, with the reason, and leaves the card readable.
    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
        const char* message;
        bool whole_card;
    };
    const Damage cases[] = {
        {"file longer than its chain",
         [&](Bytes& b) { put_u32(b, file_entry + cf::entry::length, 70880 + 1024); },
         "its clusters end before its file does: the card is damaged", false},
        {"chain broken by a free cluster",
         [&](Bytes& b) {
             CardBuilder copy = card;
             copy.set_fat(placed.file_clusters[0] + 3, cf::fat_free);
             b = copy.data();
         },
         "its clusters run through free space: the card is damaged", false},
        {"file over 64 MiB",
         [&](Bytes& b) { put_u32(b, file_entry + cf::entry::length, 0x4000001); },
         "its clusters end before its file does: the card is damaged", false},
        {"root claims 65537 entries",
         [&](Bytes& b) { put_u32(b, root_dot + cf::entry::length, 65537); },
         "the card's root directory is damaged", true},
        {"root's first entry is no \".\"", [&](Bytes& b) { b[root_dot + cf::entry::name] = 'x'; },
         "the card's root directory is damaged", true},
        {"root's first entry is a file",
         [&](Bytes& b) { put_u16(b, root_dot + cf::entry::mode, cf::written_file_mode); },
         "the card's root directory is damaged", true},
        {"folder's directory starts beyond the area",
         [&](Bytes& b) { put_u32(b, folder_entry + cf::entry::cluster, 9000); },
         "its clusters run off the card: the card is damaged", false},
        {"chain leaves the allocatable area",
         [&](Bytes& b) {
             CardBuilder copy = card;
             copy.set_fat(placed.file_clusters[0], cf::fat_in_use | 9000);
             b = copy.data();
         },
         "its clusters run off the card: the card is damaged", false},
        {"image cut in the middle of the save",
         [&](Bytes& b) { b.resize(card.cluster_offset(placed.file_clusters[0] + 10) + 100); },
         "the card image is cut short", true},
        {"an allocatable area that ends before the root's second cluster",
         [&](Bytes& b) { put_u32(b, cf::sb_alloc_end, placed.file_clusters[0]); },
         "the root directory's clusters run off the card: the card is damaged", true},
    };
    for (const Damage& d : cases) {
        Bytes image = card.data();
        d.apply(image);
        if (d.whole_card) {
            EXPECT_EQ(read_failure(image), d.message) << d.what;
            continue;
        }
        const std::vector<SaveFolder> folders = read_card(image);
        ASSERT_EQ(folders.size(), 1u) << d.what;
        EXPECT_EQ(folders[0].unreadable, d.message) << d.what;
        EXPECT_TRUE(folders[0].files.empty()) << d.what;
    }
}

// A card with ECC read through it, on the pages of each kind: one flipped bit in a page (or in
// its spare area) is corrected, for the listing and for a change alike, which then writes the
// card the change writes onto the card without the flip; two in one chunk are not, and fail the
// card where it is its directory or its FAT, or make the save not ready where it is its data.
// (The card written is that of the change onto the card without the flip, but for a page the
// change does not touch, which keeps its correctable flip.)
TEST(CardReader, ReadsThroughTheEccOnEveryKindOfPage) {
    const std::string name = "BASLUS-29174NR2";
    CardBuilder card;
    const auto placed = card.add_folder(name, {{name, test::game_save(4)}}, some_time);
    card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", test::game_save(5)}}, some_time);
    const Bytes clean = card.image(true);
    constexpr std::size_t raw = 528;
    const OutSave save{"BISLPM-69023NR2", some_time, {{"BISLPM-69023NR2", test::game_save(6)}}};
    const auto changed = [&save](const Bytes& image) {
        CardWriter w = make_card_writer(image);
        w.add_folder(save);
        return w.take_image();
    };
    const Bytes clean_changed = changed(clean);
    struct Page {
        const char* what;
        std::size_t page;
        const char* damage;  // of two flipped bits
        bool whole_card;
    };
    const Page pages[] = {
        {"the root directory", 2 * 41, "the card's directory is damaged", true},
        {"the save's directory", 2 * (41 + std::size_t{placed.dir_cluster}),
         "its folder on the card is damaged and cannot be corrected", false},
        {"the FAT", 2 * 9, "the card's FAT is damaged", true},
        {"the indirect FAT", 2 * 8, "the card's FAT is damaged", true},
        {"the save's data", 2 * (41 + std::size_t{placed.file_clusters[0]}) + 5,
         "its data on the card is damaged and cannot be corrected", false},
    };
    for (const Page& p : pages) {
        for (const std::size_t at :
             {std::size_t{0}, std::size_t{77}, std::size_t{511}, std::size_t{513}}) {
            SCOPED_TRACE(std::string(p.what) + ", byte " + std::to_string(at));
            Bytes one = clean;
            one[p.page * raw + at] ^= 0x20;
            const std::vector<SaveFolder> read = read_card(one);
            ASSERT_EQ(read.size(), 2u);
            EXPECT_EQ(read[0].unreadable, "");
            EXPECT_EQ(read[0].files.at(0).data, test::game_save(4));
            EXPECT_EQ(read[1].files.at(0).data, test::game_save(5));
            // A page the change neither reads nor writes keeps its flip, still correctable;
            // nothing else differs from the change made without it.
            Bytes after = changed(one);
            if (after[p.page * raw + at] != clean_changed[p.page * raw + at])
                after[p.page * raw + at] ^= 0x20;
            EXPECT_TRUE(after == clean_changed);
        }
        SCOPED_TRACE(p.what);
        Bytes two = clean;
        two[p.page * raw + 20] ^= 0x01;
        two[p.page * raw + 21] ^= 0x01;
        if (p.whole_card) {
            EXPECT_EQ(read_failure(two), p.damage);
            continue;
        }
        const std::vector<SaveFolder> read = read_card(two);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].unreadable, p.damage);
        EXPECT_TRUE(read[0].files.empty());
        EXPECT_EQ(read[1].files.at(0).data, test::game_save(5));
    }
}

// A save folder on a card that holds a folder of its own is not ready, with the reason the save
// files' readers give; the card's other saves are.
TEST(CardReader, ASaveFolderHoldingAFolderIsNotReady) {
    CardBuilder card;
    const std::string name = "BASLUS-29174NR2";
    const auto placed =
        card.add_folder(name, {{name, test::game_save(1)}, {"icon.sys", Bytes(964, 2)}}, some_time);
    card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", test::game_save(2)}}, some_time);
    const std::size_t inner = card.entry_offset(placed.dir_cluster, 3);
    put_u16(card.data(), inner + cf::entry::mode, cf::written_directory_mode);
    put_u32(card.data(), inner + cf::entry::length, 2);
    const std::vector<SaveFolder> folders = read_card(card.data());
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].unreadable, "the save holds a folder, which a PS2 save does not");
    EXPECT_TRUE(folders[0].files.empty());
    EXPECT_EQ(folders[1].unreadable, "");
    EXPECT_EQ(folders[1].files.at(0).data, test::game_save(2));
}

TEST(CardReader, ReadsTheRootAcrossClustersInOrder) {
    CardBuilder card;
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "BASLUS-2917" + std::to_string(i) + "NR2";
        names.push_back(name);
        card.add_folder(name, {{name, test::game_save(i)}}, some_time + i);
    }
    const std::vector<SaveFolder> folders = read_card(card.image(true));
    ASSERT_EQ(folders.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(folders[i].name, names[i]);
        EXPECT_EQ(folders[i].files[0].data, test::game_save(static_cast<std::uint32_t>(i)));
    }
}

TEST(CardReader, SkipsDeletedFoldersAndOtherEntries) {
    CardBuilder card;
    const auto gone =
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, some_time);
    card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", test::game_save(2)}}, some_time);
    const std::size_t entry = card.root_entry_offset(gone.root_index);
    put_u16(card.data(), entry, cf::written_directory_mode & ~cf::mode_exists);
    const std::vector<SaveFolder> folders = read_card(card.image());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].name, "BESLES-58246NR2");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
