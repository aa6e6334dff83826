#include "card/card_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "card/card_format.h"
#include "card/card_reader.h"
#include "card/ps2_time.h"
#include "support/card_builder.h"
#include "support/card_writer_probe.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace cf = card_format;
using test::CardBuilder;
using test::CardLayout;

constexpr std::size_t page_len = CardBuilder::page_len;
constexpr std::size_t cluster_size = CardBuilder::cluster_size;
constexpr std::uint32_t fat_first_page = 9 * 2;  // the builder's FAT starts at cluster 9
constexpr std::int64_t saved_time = 1041292800;
const std::string game_name = "BASLUS-29174NR2";
const std::string other_game =
    "BASLUS-20001GAME";  // another game's folder: not listed by read_card

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a size and a seed, never mixed up
Bytes pattern(std::size_t size, std::uint8_t seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) {
        b[i] = static_cast<std::uint8_t>(seed + i * 31 + (i >> 8));
    }
    return b;
}

// The save of the allocation example: the game's save, an icon.sys and an icon.
OutSave three_file_save(const std::string& name = game_name, std::int64_t saved = saved_time) {
    OutSave save;
    save.name = name;
    save.saved = saved;
    save.files = {
        {name, test::game_save(7)}, {"icon.sys", pattern(964, 2)}, {"rvx.ico", pattern(3000, 3)}};
    return save;
}

std::vector<SaveFile> small_files(std::uint8_t seed) {
    return {{"a", pattern(1500, seed)}, {"b", pattern(300, static_cast<std::uint8_t>(seed + 1))}};
}

// A builder that looks at a changed image with its own FAT and directory code, which knows the
// builder's fixed layout and does not go through the indirect FAT.
CardBuilder inspect(const Bytes& image, CardLayout layout = {}) {
    CardBuilder card(layout);
    card.data() = image;
    return card;
}

std::vector<std::uint32_t> chain_of(const CardBuilder& card, std::uint32_t first) {
    std::vector<std::uint32_t> clusters{first};
    for (int guard = 0; guard < 10000; ++guard) {
        const std::uint32_t e = card.fat(clusters.back());
        if ((e & cf::fat_in_use) == 0 || e == cf::fat_end) return clusters;
        clusters.push_back(e & ~cf::fat_in_use);
    }
    ADD_FAILURE() << "looping chain";
    return clusters;
}

std::uint32_t u32_at(const Bytes& b, std::size_t offset) {
    return ByteView(b, "short").u32(offset);
}
std::uint16_t u16_at(const Bytes& b, std::size_t offset) {
    return ByteView(b, "short").u16(offset);
}
std::string name_at(const Bytes& b, std::size_t offset) {
    return ByteView(b, "short").name(offset + cf::entry::name);
}
Bytes slice(const Bytes& b, std::size_t offset, std::size_t count) {
    return ByteView(b, "short").copy(offset, count);
}
Bytes timestamp(const Bytes& b, std::size_t offset) {
    return slice(b, offset, cf::timestamp_len);
}
Bytes as_bytes(const Ps2Timestamp& t) {
    return Bytes(t.begin(), t.end());
}

std::set<std::size_t> marked_pages(const CardWriter& w) {
    std::set<std::size_t> pages;
    for (std::size_t p = 0; p < CardWriterProbe::page_count(w); ++p) {
        if (CardWriterProbe::page_changed(w, p)) pages.insert(p);
    }
    return pages;
}

std::set<std::size_t> differing_pages(const Bytes& a, const Bytes& b, std::size_t stride) {
    std::set<std::size_t> pages;
    for (std::size_t p = 0; p < a.size() / stride; ++p) {
        if (std::memcmp(a.data() + p * stride, b.data() + p * stride, page_len) != 0) {
            pages.insert(p);
        }
    }
    return pages;
}

// Pages of relative clusters, and the FAT pages holding their entries, on the builder's layout.
void add_cluster_pages(std::set<std::size_t>& pages, std::uint32_t r) {
    const std::size_t first = (std::size_t{41} + r) * 2;
    pages.insert(first);
    pages.insert(first + 1);
}
std::size_t fat_page(std::uint32_t r) {
    return fat_first_page + r / (page_len / 4);
}

std::string message_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const Bad& e) {
        return e.what();
    }
    return "(no failure)";
}

// Takes every free cluster of the default card but the highest `keep_free`. Free entries need only
// bit 31 clear: two of those kept get other values than the free mark.
void use_all_but(CardBuilder& card, std::uint32_t keep_free) {
    const std::uint32_t below = 8135;  // the default card's alloc_end
    const std::uint32_t free_values[] = {0, 0x12345678};
    std::uint32_t kept = 0;
    for (std::uint32_t r = below; r-- > 0;) {
        if ((card.fat(r) & cf::fat_in_use) != 0) continue;
        if (kept < keep_free) {
            if (kept < 2) card.set_fat(r, free_values[kept]);
            ++kept;
            continue;
        }
        card.set_fat(r, cf::fat_end);
    }
}

struct UsableCase {
    std::uint16_t pages_per_block;
    std::uint32_t backup1, backup2, alloc_offset, alloc_end, pages_per_cluster;
    std::uint32_t expected;
};

TEST(CardWriter, LowersUsableClustersToTheBackupBlocks) {
    const UsableCase cases[] = {
        {16, 1023, 1022, 41, 8151, 2, 8135},  // backup blocks inside the allocatable area
        {16, 1022, 1023, 41, 8135, 2, 8135},  // a standard 8 MiB card
        {16, 1023, 1022, 41, 8000, 2, 8000},  // already below the backup blocks
        {16, 10, 1023, 41, 8151, 2, 39},      // the lower of the two counts
        {3, 1023, 1023, 41, 8151, 2, 1493},   // 1023 * 3 / 2 truncates to 1534
        {16, 1, 2, 41, 8151, 2, 8151},        // t wraps below zero
        {16, 5, 6, 41, 8151, 2, 8151},        // 40 - 41 wraps too
        {16, 0x20000000, 0x20000000, 41, 8151, 2, 8151},  // the product wraps to 0
        {0, 1023, 1022, 41, 8151, 2, 8151},               // no pages per block
        {16, 0, 1022, 41, 8151, 2, 8151},                 // no first backup block
        {16, 1023, 0, 41, 8151, 2, 8151},                 // no second backup block
        {16, 1023, 1022, 41, 16320, 1, 16311},            // one page per cluster
    };
    const Bytes image = CardBuilder().image();
    CardReader reader(image);
    reader.parse_superblock();
    for (const UsableCase& c : cases) {
        CardGeometry g = reader.geometry();
        g.alloc_offset = c.alloc_offset;
        g.alloc_end = c.alloc_end;
        g.pages_per_cluster = c.pages_per_cluster;
        const CardWriter w(image, g, c.pages_per_block, c.backup1, c.backup2);
        EXPECT_EQ(CardWriterProbe::usable_clusters(w), c.expected)
            << c.pages_per_block << " " << c.backup1 << " " << c.backup2 << " " << c.alloc_end;
    }
}

TEST(CardWriter, ReadsTheBackupBlocksFromTheSuperblock) {
    CardLayout layout;
    layout.alloc_end = 8151;
    const CardWriter w = make_card_writer(CardBuilder(layout).image());
    EXPECT_EQ(CardWriterProbe::usable_clusters(w), 8135u);
    EXPECT_EQ(CardWriterProbe::geometry(w).alloc_end, 8151u);
    EXPECT_EQ(CardWriterProbe::page_count(w), 8192u * 2);
    EXPECT_TRUE(marked_pages(w).empty());

    layout.backup_block1 = 0;
    EXPECT_EQ(CardWriterProbe::usable_clusters(make_card_writer(CardBuilder(layout).image())),
              8151u);

    EXPECT_EQ(message_of([] { make_card_writer(Bytes(339, 0)); }), "not a PS2 memory card image");
}

TEST(CardWriter, AllocatesTheLowestFreeClustersForANewFolder) {
    const Bytes before = CardBuilder().image();
    CardWriter w = make_card_writer(before);
    const OutSave save = three_file_save();
    w.add_folder(save);
    const Bytes& after = w.image();
    const CardBuilder card = inspect(after);

    // 70 clusters for the save, 1 for icon.sys, 3 for the icon, 3 for the folder's 5 entries,
    // then one for the root, whose new entry 2 lies beyond its first cluster.
    struct Run {
        std::uint32_t first, last;
    };
    for (const Run run : {Run{1, 70}, Run{71, 71}, Run{72, 74}, Run{75, 77}, Run{78, 78}}) {
        for (std::uint32_t c = run.first; c < run.last; ++c)
            EXPECT_EQ(card.fat(c), cf::fat_in_use | (c + 1)) << c;
        EXPECT_EQ(card.fat(run.last), cf::fat_end) << run.last;
    }
    EXPECT_EQ(card.fat(0), cf::fat_in_use | 78u);
    EXPECT_EQ(card.fat(79), cf::fat_free);
    EXPECT_EQ(card.free_clusters(), CardBuilder().free_clusters() - 78);

    const std::size_t dot = card.root_entry_offset(0);
    EXPECT_EQ(u32_at(after, dot + cf::entry::length), 3u);
    const std::size_t folder = card.root_entry_offset(2);
    EXPECT_EQ(folder, card.cluster_offset(78));
    EXPECT_EQ(u16_at(after, folder + cf::entry::mode), cf::written_directory_mode);
    EXPECT_EQ(u32_at(after, folder + cf::entry::length), 5u);
    EXPECT_EQ(u32_at(after, folder + cf::entry::cluster), 75u);
    EXPECT_EQ(name_at(after, folder), game_name);

    const std::uint32_t firsts[] = {1, 71, 72};
    for (std::uint32_t k = 0; k < 3; ++k) {
        const std::size_t e = card.entry_offset(75, 2 + k);
        EXPECT_EQ(u16_at(after, e + cf::entry::mode), cf::written_file_mode);
        EXPECT_EQ(u32_at(after, e + cf::entry::length), save.files[k].data.size());
        EXPECT_EQ(u32_at(after, e + cf::entry::cluster), firsts[k]);
        EXPECT_EQ(name_at(after, e), save.files[k].name);
    }
    // The bytes of the icon.sys, one cluster, are followed by zeros.
    const Bytes icon_cluster = slice(after, card.cluster_offset(71), cluster_size);
    EXPECT_EQ(slice(icon_cluster, 0, 964), save.files[1].data);
    EXPECT_EQ(std::count(icon_cluster.begin() + 964, icon_cluster.end(), 0), 1024 - 964);

    // The reader sees the folder and its main file; its other files read back through the
    // directory.
    const std::vector<SaveFolder> folders = read_card(after);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].name, game_name);
    EXPECT_EQ(folders[0].saved, saved_time);
    ASSERT_EQ(folders[0].files.size(), 1u);
    EXPECT_EQ(folders[0].files[0].data, save.files[0].data);
    CardReader reader(after);
    reader.parse_superblock();
    const std::vector<CardEntry> root = reader.read_directory(0, 3);
    const std::vector<CardEntry> dir = reader.read_directory(root[2].cluster, root[2].length);
    ASSERT_EQ(dir.size(), 5u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(dir[2 + k].name, save.files[k].name);
        EXPECT_EQ(reader.read_chain(dir[2 + k].cluster, dir[2 + k].length), save.files[k].data);
    }

    // Exactly the written pages are marked: the 78 new clusters, the one FAT page that holds
    // entries 0 to 127, and the root's first page, whose count changed.
    std::set<std::size_t> expected{fat_page(0), std::size_t{41} * 2};
    for (std::uint32_t c = 1; c <= 78; ++c)
        add_cluster_pages(expected, c);
    EXPECT_EQ(marked_pages(w), expected);
    EXPECT_EQ(differing_pages(before, after, page_len), expected);
}

TEST(CardWriter, StampsEveryEntryWithTheSaveTime) {
    for (const std::int64_t saved : {saved_time, std::int64_t{1700000123}}) {
        CardBuilder card;
        const std::size_t dot = card.root_entry_offset(0);
        const Ps2Timestamp root_created = ps2_time_from_unix(900000000);
        const Ps2Timestamp root_modified = ps2_time_from_unix(950000007);
        std::memcpy(card.data().data() + dot + cf::entry::created, root_created.data(),
                    root_created.size());
        std::memcpy(card.data().data() + dot + cf::entry::modified, root_modified.data(),
                    root_modified.size());

        CardWriter w = make_card_writer(card.image());
        w.add_folder(three_file_save(game_name, saved));
        const Bytes& after = w.image();
        const CardBuilder view = inspect(after);
        const Bytes t = as_bytes(ps2_time_from_unix(saved));

        const std::size_t folder = view.root_entry_offset(2);
        EXPECT_EQ(timestamp(after, folder + cf::entry::created), t);
        EXPECT_EQ(timestamp(after, folder + cf::entry::modified), t);
        EXPECT_EQ(u32_at(after, folder + cf::entry::dir_entry), 0u);
        const std::uint32_t dir = u32_at(after, folder + cf::entry::cluster);
        for (std::uint32_t i = 0; i < 5; ++i) {
            const std::size_t e = view.entry_offset(dir, i);
            const bool dotdot = i == 1;
            EXPECT_EQ(timestamp(after, e + cf::entry::created), dotdot ? as_bytes(root_created) : t)
                << i;
            EXPECT_EQ(timestamp(after, e + cf::entry::modified),
                      dotdot ? as_bytes(root_modified) : t)
                << i;
        }
        const std::size_t self = view.entry_offset(dir, 0);
        const std::size_t parent = view.entry_offset(dir, 1);
        EXPECT_EQ(name_at(after, self), ".");
        EXPECT_EQ(name_at(after, parent), "..");
        EXPECT_EQ(u16_at(after, self + cf::entry::mode), cf::written_directory_mode);
        EXPECT_EQ(u16_at(after, parent + cf::entry::mode), cf::written_directory_mode);
        EXPECT_EQ(u32_at(after, self + cf::entry::dir_entry), 2u);
        EXPECT_EQ(u32_at(after, parent + cf::entry::cluster), 0u);
        EXPECT_EQ(u32_at(after, parent + cf::entry::dir_entry), 0u);
        // The root's own timestamps stay.
        EXPECT_EQ(timestamp(after, dot + cf::entry::created), as_bytes(root_created));
        EXPECT_EQ(timestamp(after, dot + cf::entry::modified), as_bytes(root_modified));
        EXPECT_EQ(read_card(after).at(0).saved, saved);
    }
}

// The root directory moved from cluster 0 to cluster 5, so that "." of a new folder shows the
// root's real cluster.
TEST(CardWriter, PointsTheFoldersDotEntryAtTheRoot) {
    CardBuilder card;
    card.add_folder(other_game, small_files(4), saved_time);  // root entry 2
    const std::uint32_t moved = 200;
    std::memcpy(card.data().data() + card.cluster_offset(moved),
                card.data().data() + card.cluster_offset(0), cluster_size);
    card.set_fat(moved, card.fat(0));
    card.set_fat(0, cf::fat_free);
    put_u32(card.data(), cf::sb_rootdir_cluster, moved);

    CardWriter w = make_card_writer(card.image());
    w.add_folder(three_file_save());
    CardReader reader(w.image());
    reader.parse_superblock();
    const std::vector<CardEntry> root = reader.read_directory(moved, 4);
    ASSERT_EQ(root[3].name, game_name);
    const Bytes dir = reader.read_chain(root[3].cluster, 5 * cf::entry_len);
    EXPECT_EQ(u32_at(dir, cf::entry::cluster), moved);
    EXPECT_EQ(u32_at(dir, cf::entry::dir_entry), 3u);
    // The freed cluster 0 is the lowest free one and takes the save's first cluster.
    EXPECT_EQ(reader.read_directory(root[3].cluster, 3)[2].cluster, 0u);
    EXPECT_EQ(read_card(w.image()).at(0).files.at(0).data, test::game_save(7));
}

TEST(CardWriter, ReusesADeletedRootEntry) {
    CardBuilder card;
    card.add_folder("BASLUS-21111AAA", small_files(1), saved_time);  // root entry 2
    card.add_folder("BASLUS-21111BBB", small_files(2), saved_time);  // 3
    card.add_folder("BASLUS-21111CCC", small_files(3), saved_time);  // 4
    card.add_folder("BASLUS-21111DDD", small_files(4), saved_time);  // 5
    // Entries 3 and 5 deleted: the "exists" bit cleared. The first free one is taken, and
    // written afresh: the stray byte left in its unused part goes.
    const std::size_t third = card.root_entry_offset(3);
    card.data()[third + 1] &= 0x7F;
    card.data()[third + 0x100] = 0xAB;
    card.data()[card.root_entry_offset(5) + 1] &= 0x7F;
    const Bytes before = card.image();
    const Bytes fourth = slice(before, card.root_entry_offset(4), cf::entry_len);
    const Bytes fifth = slice(before, card.root_entry_offset(5), cf::entry_len);
    const std::size_t root_clusters = chain_of(card, 0).size();

    CardWriter w = make_card_writer(before);
    w.add_folder(three_file_save());
    const Bytes& after = w.image();
    const CardBuilder view = inspect(after);
    EXPECT_EQ(u32_at(after, view.root_entry_offset(0) + cf::entry::length), 6u);
    EXPECT_EQ(chain_of(view, 0).size(), root_clusters);
    EXPECT_EQ(name_at(after, third), game_name);
    EXPECT_EQ(u16_at(after, third + cf::entry::mode), cf::written_directory_mode);
    EXPECT_EQ(u32_at(after, third + cf::entry::length), 5u);
    const std::uint32_t dir = u32_at(after, third + cf::entry::cluster);
    EXPECT_EQ(u32_at(after, view.entry_offset(dir, 0) + cf::entry::dir_entry), 3u);
    EXPECT_EQ(after[third + 0x100], 0);
    EXPECT_EQ(slice(after, view.root_entry_offset(4), cf::entry_len), fourth);
    EXPECT_EQ(slice(after, view.root_entry_offset(5), cf::entry_len), fifth);
    // No root growth was needed: the page of the count stays unmarked.
    EXPECT_FALSE(CardWriterProbe::page_changed(w, view.root_entry_offset(0) / page_len));

    const std::vector<SaveFolder> folders = read_card(after);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].name, game_name);
}

TEST(CardWriter, ReplacesASaveInItsOwnSlotAndClusters) {
    CardBuilder card;
    card.add_folder(other_game, small_files(5), saved_time);
    const CardBuilder::Placed old = card.add_folder(game_name, three_file_save().files, saved_time);
    CardWriter w = make_card_writer(card.image());
    ASSERT_TRUE(w.remove_folder(game_name));
    OutSave save = three_file_save(game_name, 1700000000);
    save.files[0].data = test::game_save(9);
    w.add_folder(save);

    const CardBuilder view = inspect(w.image());
    EXPECT_EQ(old.root_index, 3u);
    EXPECT_EQ(u32_at(w.image(), view.root_entry_offset(0) + cf::entry::length), 4u);
    EXPECT_EQ(u32_at(w.image(), view.root_entry_offset(3) + cf::entry::cluster), old.dir_cluster);
    const std::vector<SaveFolder> folders = read_card(w.image());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].saved, 1700000000);
    EXPECT_EQ(folders[0].files.at(0).data, test::game_save(9));
    EXPECT_EQ(view.free_clusters(), card.free_clusters());
}

TEST(CardWriter, WritesAnEmptyFileWithoutClusters) {
    OutSave save;
    save.name = game_name;
    save.saved = saved_time;
    save.files = {{game_name, {}}, {"icon.sys", pattern(10, 1)}};
    CardWriter w = make_card_writer(CardBuilder().image());
    w.add_folder(save);
    const CardBuilder view = inspect(w.image());
    const std::uint32_t dir = u32_at(w.image(), view.root_entry_offset(2) + cf::entry::cluster);
    EXPECT_EQ(u32_at(w.image(), view.entry_offset(dir, 2) + cf::entry::cluster), cf::fat_end);
    EXPECT_EQ(u32_at(w.image(), view.entry_offset(dir, 2) + cf::entry::length), 0u);
    EXPECT_EQ(u32_at(w.image(), view.entry_offset(dir, 3) + cf::entry::cluster), 1u);
    EXPECT_EQ(dir, 2u);
    const std::vector<SaveFolder> folders = read_card(w.image());
    ASSERT_EQ(folders.at(0).files.size(), 1u);
    EXPECT_TRUE(folders[0].files[0].data.empty());

    // Removing it (a change of its own) frees nothing for the empty file.
    CardWriter removing = make_card_writer(w.take_image());
    ASSERT_TRUE(removing.remove_folder(game_name));
    // The root keeps the cluster it grew by.
    EXPECT_EQ(inspect(removing.image()).free_clusters(), CardBuilder().free_clusters() - 1);
}

struct SpaceCase {
    std::uint32_t free_clusters;
    bool deleted_slot;  // a free root entry inside the root's clusters: no growth needed
    const char* expected;
};

TEST(CardWriter, RefusesTooLittleSpaceBeforeWriting) {
    const SpaceCase cases[] = {
        {10, false, "the card has 10 KB free, the save needs 78 KB"},
        {77, false, "the card has 77 KB free, the save needs 78 KB"},
        {78, false, "(no failure)"},
        {0, false, "the card has 0 KB free, the save needs 78 KB"},
        {76, true, "the card has 76 KB free, the save needs 77 KB"},
        {77, true, "(no failure)"},
    };
    for (const SpaceCase& c : cases) {
        CardBuilder card;
        if (c.deleted_slot) {
            card.add_folder("BASLUS-21111AAA", {}, saved_time);  // root entry 2, in cluster 1
            card.data()[card.root_entry_offset(2) + 1] &= 0x7F;
        }
        use_all_but(card, c.free_clusters);
        const Bytes before = card.image();
        CardWriter w = make_card_writer(before);
        EXPECT_EQ(message_of([&] { w.add_folder(three_file_save()); }), c.expected)
            << c.free_clusters;
        if (std::string(c.expected) != "(no failure)") {
            EXPECT_TRUE(w.image() == before) << c.free_clusters;
            EXPECT_TRUE(marked_pages(w).empty()) << c.free_clusters;
        } else {
            EXPECT_EQ(inspect(w.image()).free_clusters(), 0u);
            EXPECT_EQ(read_card(w.image()).size(), 1u);
        }
    }
}

TEST(CardWriter, NeverUsesClustersAtOrAboveTheBackupBlocks) {
    CardLayout layout;
    layout.alloc_end = 8151;  // the last 16 allocatable clusters are the backup blocks
    CardBuilder card(layout);
    for (std::uint32_t r = 1; r < 8135; ++r) {
        if (r != 100 && r != 8134) card.set_fat(r, cf::fat_end);
    }
    const Bytes before = card.image();
    {
        CardWriter w = make_card_writer(before);
        EXPECT_EQ(message_of([&] { w.add_folder(three_file_save()); }),
                  "the card has 2 KB free, the save needs 78 KB");
    }
    {
        CardWriter w = make_card_writer(before);
        EXPECT_EQ(
            message_of([&] { CardWriterProbe::write_new_chain(w, Bytes(3 * cluster_size, 1)); }),
            "the card is full");
        const CardBuilder view = inspect(w.image(), layout);
        for (std::uint32_t r = 8135; r < 8151; ++r)
            EXPECT_EQ(view.fat(r), cf::fat_free) << r;
    }
    {
        // Two clusters far apart make one chain: the lowest free ones, not contiguous ones.
        CardWriter w = make_card_writer(before);
        const Bytes bytes = pattern(2 * cluster_size - 5, 9);
        EXPECT_EQ(CardWriterProbe::write_new_chain(w, bytes), 100u);
        const CardBuilder view = inspect(w.image(), layout);
        EXPECT_EQ(view.fat(100), cf::fat_in_use | 8134u);
        EXPECT_EQ(view.fat(8134), cf::fat_end);
        EXPECT_EQ(chain_of(view, 100), (std::vector<std::uint32_t>{100, 8134}));
        CardReader reader(w.image());
        reader.parse_superblock();
        EXPECT_EQ(reader.read_chain(100, bytes.size()), bytes);
    }
}

TEST(CardWriter, WritesNothingForNoBytes) {
    const Bytes before = CardBuilder().image();
    CardWriter w = make_card_writer(before);
    EXPECT_EQ(CardWriterProbe::write_new_chain(w, {}), cf::fat_end);
    EXPECT_TRUE(w.image() == before);
    EXPECT_TRUE(marked_pages(w).empty());
}

TEST(CardWriter, FindsFatEntriesThroughTheIndirectFat) {
    CardBuilder card;
    card.set_fat(300, 0x80000123);
    CardWriter w = make_card_writer(card.image());
    const FatEntry e = CardWriterProbe::fat_entry(w, 300);
    EXPECT_EQ(e.value, 0x80000123u);
    EXPECT_EQ(e.fat_cluster, 10u);  // the second FAT cluster holds entries 256 to 511
    EXPECT_EQ(e.offset, 4u * 44);
    CardWriterProbe::set_fat_entry(w, 8134, 0xFFFFFFFF);
    EXPECT_EQ(inspect(w.image()).fat(8134), cf::fat_end);
    EXPECT_EQ(marked_pages(w), (std::set<std::size_t>{fat_page(8134)}));
}

TEST(CardWriter, RemovesAFolderAndFreesItsClusters) {
    CardBuilder card;
    const CardBuilder::Placed other = card.add_folder(other_game, small_files(4), saved_time);
    OutSave save = three_file_save();
    save.files.push_back({"gone", pattern(2500, 8)});
    const CardBuilder::Placed ours = card.add_folder(game_name, save.files, saved_time);
    // A file already deleted inside the folder keeps its clusters; they are not the folder's.
    card.data()[card.entry_offset(ours.dir_cluster, 5) + 1] &= 0x7F;
    const Bytes before = card.image();
    const std::size_t entry = card.root_entry_offset(ours.root_index);
    const std::size_t dot = card.root_entry_offset(0);

    CardWriter w = make_card_writer(before);
    ASSERT_TRUE(w.remove_folder(game_name));
    const Bytes& after = w.image();
    const CardBuilder view = inspect(after);

    std::set<std::size_t> expected{entry / page_len};
    std::vector<std::uint32_t> freed = chain_of(card, ours.dir_cluster);
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<std::uint32_t> c = chain_of(card, ours.file_clusters[k]);
        freed.insert(freed.end(), c.begin(), c.end());
    }
    for (const std::uint32_t c : freed) {
        EXPECT_EQ(view.fat(c), cf::fat_free) << c;
        expected.insert(fat_page(c));
    }
    for (const std::uint32_t c : chain_of(card, ours.file_clusters[3]))
        EXPECT_EQ(view.fat(c), card.fat(c)) << c;
    EXPECT_EQ(view.free_clusters(), card.free_clusters() + freed.size());

    Bytes kept = slice(before, entry, cf::entry_len);
    kept[1] &= 0x7F;
    EXPECT_EQ(slice(after, entry, cf::entry_len), kept);
    EXPECT_EQ(u32_at(after, dot + cf::entry::length), 4u);
    EXPECT_EQ(marked_pages(w), expected);
    const std::set<std::size_t> differing = differing_pages(before, after, page_len);
    EXPECT_EQ(differing, expected);

    const std::vector<CardEntry> root = [&] {
        CardReader reader(after);
        reader.parse_superblock();
        return reader.read_directory(0, 4);
    }();
    EXPECT_EQ(root[2].name, other_game);
    EXPECT_TRUE(read_card(after).empty());
    EXPECT_EQ(other.root_index, 2u);

    const Bytes once = after;
    EXPECT_FALSE(w.remove_folder(game_name));
    EXPECT_TRUE(w.image() == once);
    EXPECT_EQ(marked_pages(w), expected);
    EXPECT_FALSE(w.remove_folder("BASLUS-29174NR"));
}

TEST(CardWriter, RemovesOnlyAFolderOfThatName) {
    CardBuilder card;
    card.add_folder(game_name, small_files(1), saved_time);
    // A file in the root with the name asked for is not a save folder.
    card.data()[card.root_entry_offset(2)] = static_cast<std::uint8_t>(cf::written_file_mode);
    card.data()[card.root_entry_offset(2) + 1] =
        static_cast<std::uint8_t>(cf::written_file_mode >> 8);
    const Bytes before = card.image();
    CardWriter w = make_card_writer(before);
    EXPECT_FALSE(w.remove_folder(game_name));
    EXPECT_TRUE(w.image() == before);
}

TEST(CardWriter, LeavesAnotherGamesFolderAsItIs) {
    CardBuilder card;
    card.add_folder("BASLUS-29174NR2", three_file_save().files, saved_time);
    const CardBuilder::Placed other = card.add_folder(other_game, small_files(6), saved_time);
    card.add_folder("BESLES-55555NR2", small_files(7), saved_time);

    // Every byte that belongs to the other game's folder: its root entry, its clusters and
    // their FAT entries.
    auto others_bytes = [&](const Bytes& image) {
        Bytes held = slice(image, card.root_entry_offset(other.root_index), cf::entry_len);
        std::vector<std::uint32_t> clusters = chain_of(card, other.dir_cluster);
        for (const std::uint32_t f : other.file_clusters) {
            const std::vector<std::uint32_t> c = chain_of(card, f);
            clusters.insert(clusters.end(), c.begin(), c.end());
        }
        const CardBuilder view = inspect(image);
        for (const std::uint32_t c : clusters) {
            append(held, slice(image, card.cluster_offset(c), cluster_size));
            append_u32(held, view.fat(c));
        }
        return held;
    };
    const Bytes before = card.image();
    CardWriter w = make_card_writer(before);
    ASSERT_TRUE(w.remove_folder("BASLUS-29174NR2"));
    EXPECT_EQ(others_bytes(w.image()), others_bytes(before));
    w.add_folder(three_file_save("BAEPS-29174NR2x"));
    w.add_folder(three_file_save("BASLUS-29174NR2"));
    EXPECT_EQ(others_bytes(w.image()), others_bytes(before));
    ASSERT_TRUE(w.remove_folder("BESLES-55555NR2"));
    EXPECT_EQ(others_bytes(w.image()), others_bytes(before));

    const std::vector<SaveFolder> folders = read_card(w.image());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].name, "BASLUS-29174NR2");
}

// Players' cards carry boot loaders whose system folders share one chain on purpose, and other
// games' files with damaged chains: the writer leaves all of them as they are, adds and removes
// the game's saves beside them, and the card reads back.
TEST(CardWriter, WritesBesideCrossLinkedAndDamagedFoldersOfOtherPrograms) {
    using test::OtherPrograms;
    const struct {
        const char* what;
        OtherPrograms kind;
    } cases[] = {{"a boot file shared by three folders", OtherPrograms::shared_boot_file},
                 {"a chain off the card", OtherPrograms::chain_off_the_card},
                 {"a chain into a loop", OtherPrograms::chain_into_a_loop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::CardWithOthers card =
            test::card_with_other_programs(c.kind, game_name, three_file_save().files);
        const Bytes before = card.card.image();
        const Bytes others = test::other_programs_bytes(card, before);
        ASSERT_EQ(read_card(before).size(), 1u);

        CardWriter added = make_card_writer(before);
        EXPECT_EQ(message_of([&] { added.add_folder(three_file_save("BESLES-55555NR2")); }),
                  "(no failure)");
        EXPECT_EQ(test::other_programs_bytes(card, added.image()), others);
        const std::vector<SaveFolder> both = read_card(added.image());
        ASSERT_EQ(both.size(), 2u);
        EXPECT_EQ(both[0].files.at(0).data, test::game_save(7));
        EXPECT_EQ(both[1].name, "BESLES-55555NR2");
        EXPECT_EQ(both[1].files.at(0).data, test::game_save(7));

        // Removed, and written again in the clusters it freed, as an export that replaces it.
        CardWriter removed = make_card_writer(before);
        EXPECT_EQ(message_of([&] { EXPECT_TRUE(removed.remove_folder(game_name)); }),
                  "(no failure)");
        EXPECT_EQ(test::other_programs_bytes(card, removed.image()), others);
        EXPECT_TRUE(read_card(removed.image()).empty());
        removed.add_folder(three_file_save());
        EXPECT_EQ(test::other_programs_bytes(card, removed.image()), others);
        EXPECT_EQ(read_card(removed.image()).at(0).files.at(0).data, test::game_save(7));
    }
}

// The game's save sharing its file's chain with another program's folder: freeing it would
// free what the other folder still holds.
TEST(CardWriter, RefusesToFreeAChainThatAnotherFolderSharesToo) {
    CardBuilder card;
    const std::vector<SaveFile> files = {{game_name, test::game_save(2)}};
    const CardBuilder::Placed game = card.add_folder(game_name, files, saved_time);
    card.add_folder_sharing("BAEXEC-SYSTEM", game, files, saved_time);
    const Bytes before = card.image();
    ASSERT_EQ(read_card(before).size(), 1u);

    CardWriter w = make_card_writer(before);
    EXPECT_EQ(message_of([&] { w.remove_folder(game_name); }),
              "its clusters are shared with BAEXEC-SYSTEM/BASLUS-29174NR2: the card is damaged");
    EXPECT_TRUE(w.image() == before);
    EXPECT_TRUE(marked_pages(w).empty());
}

TEST(CardWriter, RefusesToRemoveAFolderWithAFolderInIt) {
    CardBuilder card;
    const CardBuilder::Placed p = card.add_folder(game_name, small_files(1), saved_time);
    const std::size_t sub = card.entry_offset(p.dir_cluster, 3);
    put_u16(card.data(), sub + cf::entry::mode, cf::written_directory_mode);
    CardWriter w = make_card_writer(card.image());
    EXPECT_EQ(message_of([&] { w.remove_folder(game_name); }),
              "the save's folder has a folder in it; it is left as it is");

    // A deleted subfolder is no obstacle.
    card.data()[sub + 1] &= 0x7F;
    CardWriter again = make_card_writer(card.image());
    EXPECT_TRUE(again.remove_folder(game_name));
}

// A chain that loops within its file's length is refused; one that loops back only past the
// file's end, where nothing reads it, is no damage, and taking the save off frees the file's
// own clusters.
TEST(CardWriter, RefusesAChainThatLoopsWithinItsFile) {
    CardBuilder card;
    const CardBuilder::Placed p = card.add_folder(game_name, three_file_save().files, saved_time);
    const std::vector<std::uint32_t> c = chain_of(card, p.file_clusters[2]);
    ASSERT_EQ(c.size(), 3u);

    CardBuilder past_its_end = card;
    past_its_end.set_fat(c.back(), cf::fat_in_use | c.front());
    CardWriter w = make_card_writer(past_its_end.image());
    ASSERT_TRUE(w.remove_folder(game_name));
    const CardBuilder view = inspect(w.image());
    for (const std::uint32_t r : c)
        EXPECT_EQ(view.fat(r), cf::fat_free) << r;
    // The root keeps the cluster it grew by.
    EXPECT_EQ(view.free_clusters(), CardBuilder().free_clusters() - 1);

    CardBuilder within = card;
    within.set_fat(c[1], cf::fat_in_use | c.front());
    const Bytes before = within.image();
    CardWriter v = make_card_writer(before);
    EXPECT_EQ(message_of([&] { v.remove_folder(game_name); }),
              "its clusters run in a loop: the card is damaged");
    EXPECT_TRUE(v.image() == before);
}

// A file's chain that runs on past its end into the root directory's cluster (found by
// fuzzing, when the writer followed chains to their end mark): the save is taken off with its
// file's own clusters, and the root, which that chain only points at, stays as it was.
TEST(CardWriter, FreesOnlyAFilesOwnClustersWhereItsChainRunsOnIntoTheRoot) {
    CardBuilder card;
    const CardBuilder::Placed p = card.add_folder(game_name, small_files(4), saved_time);
    const std::vector<std::uint32_t> a = chain_of(card, p.file_clusters[0]);
    card.set_fat(a.back(), cf::fat_in_use | 0u);  // the root's first cluster
    const Bytes before = card.image();
    ASSERT_EQ(read_card(before).size(), 1u);

    CardWriter w = make_card_writer(before);
    ASSERT_TRUE(w.remove_folder(game_name));
    const CardBuilder view = inspect(w.image());
    for (const std::uint32_t r : a)
        EXPECT_EQ(view.fat(r), cf::fat_free) << r;
    EXPECT_EQ(view.fat(0), card.fat(0));
    EXPECT_TRUE(read_card(w.image()).empty());
}

// Two root entries of one name: removing the first would leave the save listed. Found by
// fuzzing.
TEST(CardWriter, RefusesToRemoveAFolderWhoseNameTheRootListsTwice) {
    CardBuilder card;
    card.add_folder(game_name, small_files(4), saved_time);
    card.add_folder(other_game, small_files(5), saved_time);
    put_name(card.data(), card.root_entry_offset(3) + cf::entry::name, game_name);
    const Bytes before = card.image();
    ASSERT_EQ(read_card(before).size(), 2u);

    CardWriter w = make_card_writer(before);
    EXPECT_EQ(message_of([&] { w.remove_folder(game_name); }),
              "the card's root directory is damaged");
    EXPECT_TRUE(w.image() == before);

    // A deleted entry of the name is no second folder.
    card.data()[card.root_entry_offset(3) + 1] &= 0x7F;
    CardWriter deleted = make_card_writer(card.image());
    EXPECT_TRUE(deleted.remove_folder(game_name));
    EXPECT_TRUE(read_card(deleted.image()).empty());
}

// An indirect FAT cluster that a superblock lists inside the allocatable area, whose own FAT
// entry calls it free: a new save goes around it, and everything reads back as it was.
TEST(CardWriter, NeverAllocatesAFatClusterThoughTheFatCallsItFree) {
    CardBuilder card;
    card.add_folder(other_game, small_files(4), saved_time);
    const std::string kept = "BESLES-58246NR2";
    card.add_folder(kept, {{kept, test::game_save(3)}}, saved_time);
    // The indirect FAT moved into the lowest free cluster of the allocatable area.
    std::uint32_t moved = 0;
    while ((card.fat(moved) & cf::fat_in_use) != 0)
        ++moved;
    std::memcpy(card.data().data() + card.cluster_offset(moved),
                card.data().data() + std::size_t{8} * cluster_size, cluster_size);
    put_u32(card.data(), cf::sb_ifc_list, 41 + moved);
    const Bytes before = card.image();
    ASSERT_EQ(read_card(before).at(0).files.at(0).data, test::game_save(3));

    CardWriter w = make_card_writer(before);
    w.add_folder(three_file_save());
    EXPECT_EQ(slice(w.image(), card.cluster_offset(moved), cluster_size),
              slice(before, card.cluster_offset(moved), cluster_size));
    const std::vector<SaveFolder> saves = read_card(w.image());
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].files.at(0).data, test::game_save(3));
    EXPECT_EQ(saves[1].files.at(0).data, test::game_save(7));
}

// A chain through a cluster that the FAT calls free (the last cluster of a file, of a folder's
// directory or of the root): the next file written would be given that cluster, so nothing is
// written onto such a card, with the file named. Taking a sound save off needs no cluster and is
// done; the root's own is the card's damage, which refuses both.
TEST(CardWriter, AllocatesNothingWhereAChainRunsThroughFreeSpace) {
    struct Case {
        const char* what;
        bool root;
        const char* add;
        const char* remove;
    };
    const Case cases[] = {
        {"another program's file", false,
         "the clusters of BASLUS-20001GAME/a run through free space: the card is damaged",
         "(no failure)"},
        {"the root", true,
         "the root directory's clusters run through free space: the card is damaged",
         "the root directory's clusters run through free space: the card is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardBuilder card;
        const CardBuilder::Placed p = card.add_folder(other_game, small_files(4), saved_time);
        card.add_folder(game_name, small_files(5), saved_time);
        card.set_fat(chain_of(card, c.root ? 0u : p.file_clusters[0]).back(), cf::fat_free);
        const Bytes before = card.image();
        CardWriter adding = make_card_writer(before);
        EXPECT_EQ(message_of([&] { adding.add_folder(three_file_save("BESLES-58246NR2")); }),
                  c.add);
        EXPECT_TRUE(adding.image() == before);
        CardWriter removing = make_card_writer(before);
        EXPECT_EQ(message_of([&] { removing.remove_folder(game_name); }), c.remove);
    }
}

// A card whose one folder sits at root entry 2 and whose bytes a case then damages.
struct Damaged {
    CardBuilder card;
    CardBuilder::Placed placed;
    Damaged() : placed(card.add_folder(game_name, small_files(1), saved_time)) {}
    std::size_t root(std::uint32_t i) const { return card.root_entry_offset(i); }
};

struct DamageCase {
    const char* what;
    std::function<void(Damaged&)> damage;
    std::function<void(CardWriter&)> act;
    const char* expected;
};

TEST(CardWriter, ReportsEachKindOfDamage) {
    const auto add = [](CardWriter& w) { w.add_folder(three_file_save("BESLES-55555NR2")); };
    const auto remove = [](CardWriter& w) { w.remove_folder(game_name); };
    const DamageCase cases[] = {
        {"image cut before the root", [](Damaged& d) { d.card.data().resize(20 * cluster_size); },
         add, "the card image is cut short"},
        {"image cut where a new file goes",
         [](Damaged& d) { d.card.data().resize(d.card.cluster_offset(10) + page_len); }, add,
         "the card image is cut short"},
        {"FAT entry past alloc_end", [](Damaged& d) { d.card.set_fat(0, cf::fat_in_use | 8135); },
         add, "the root directory's clusters run off the card: the card is damaged"},
        {"indirect index 32",
         [](Damaged& d) {
             put_u32(d.card.data(), cf::sb_alloc_end, 0x300000);
             put_u32(d.card.data(), cf::sb_backup_block1, 0);
             d.card.set_fat(0, cf::fat_in_use | (32u * 256 * 256));
         },
         remove, "the root directory's clusters run off the card: the card is damaged"},
        // Found by fuzzing: a superblock whose allocatable area never ends made a looping
        // chain, and the search for free clusters, run for billions of steps.
        {"a loop under an endless allocatable area",
         [](Damaged& d) {
             put_u32(d.card.data(), cf::sb_alloc_end, 0xFFFFFF76);
             put_u32(d.card.data(), cf::sb_backup_block2, 0);
             d.card.set_fat(0, cf::fat_in_use | 0u);
         },
         remove, "the root directory's clusters run in a loop: the card is damaged"},
        // A file claiming more than its chain holds, whose chain runs into a loop: under an
        // endless allocatable area only the clusters the image holds end the walk.
        {"two clusters into a loop of three under an endless allocatable area",
         [](Damaged& d) {
             put_u32(d.card.data(), cf::sb_alloc_end, 0xFFFFFF76);
             put_u32(d.card.data(), cf::sb_backup_block2, 0);
             put_u32(d.card.data(),
                     d.card.entry_offset(d.placed.dir_cluster, 2) + cf::entry::length, 0x100000);
             const std::uint32_t a = d.placed.file_clusters[0];
             d.card.set_fat(a + 1, cf::fat_in_use | 10u);
             d.card.set_fat(10, cf::fat_in_use | 11u);
             d.card.set_fat(11, cf::fat_in_use | 12u);
             d.card.set_fat(12, cf::fat_in_use | 10u);
         },
         remove, "its clusters run in a loop: the card is damaged"},
        {"a root looping past its first cluster under an endless allocatable area",
         [](Damaged& d) {
             put_u32(d.card.data(), cf::sb_alloc_end, 0xFFFFFF76);
             put_u32(d.card.data(), cf::sb_backup_block2, 0);
             d.card.set_fat(0, cf::fat_in_use | 10u);
             d.card.set_fat(10, cf::fat_in_use | 11u);
             d.card.set_fat(11, cf::fat_in_use | 10u);
         },
         add, "the root directory's clusters run on past its end: the card is damaged"},
        {"an allocatable area past the image",
         [](Damaged& d) {
             put_u32(d.card.data(), cf::sb_alloc_end, 0xFFFFFF76);
             put_u32(d.card.data(), cf::sb_backup_block2, 0);
         },
         add, "the card's superblock is damaged"},
        {"a new chain past the image",
         [](Damaged& d) {
             put_u32(d.card.data(), cf::sb_alloc_end, 0xFFFFFF76);
             put_u32(d.card.data(), cf::sb_backup_block2, 0);
             use_all_but(d.card, 0);
         },
         [](CardWriter& w) { CardWriterProbe::write_new_chain(w, Bytes(1, 1)); },
         "the card's superblock is damaged"},
        {"root count 1",
         [](Damaged& d) { put_u32(d.card.data(), d.root(0) + cf::entry::length, 1); }, add,
         "the card's root directory is damaged"},
        {"root count 65537",
         [](Damaged& d) { put_u32(d.card.data(), d.root(0) + cf::entry::length, 65537); }, add,
         "the card's root directory is damaged"},
        {"root count past its clusters (add)",
         [](Damaged& d) { put_u32(d.card.data(), d.root(0) + cf::entry::length, 5); }, add,
         "the root directory's clusters end before it does: the card is damaged"},
        {"root count past its clusters (remove)",
         [](Damaged& d) {
             put_u32(d.card.data(), d.root(0) + cf::entry::length, 5);
             d.card.data()[d.root(2) + cf::entry::name] = 'X';
         },
         remove, "the root directory's clusters end before it does: the card is damaged"},
        {"folder of 4097 entries",
         [](Damaged& d) { put_u32(d.card.data(), d.root(2) + cf::entry::length, 4097); }, remove,
         "the save's folder on the card is damaged"},
        {"folder count past its clusters",
         [](Damaged& d) { put_u32(d.card.data(), d.root(2) + cf::entry::length, 5); }, remove,
         "its clusters end before its folder does: the card is damaged"},
        {"a directory of that name", [](Damaged&) {},
         [](CardWriter& w) { w.add_folder(three_file_save()); },
         "the card has a save of the game in BASLUS-29174NR2 already"},
        {"a file of that name",
         [](Damaged& d) {
             put_u16(d.card.data(), d.root(2) + cf::entry::mode, cf::written_file_mode);
         },
         [](CardWriter& w) { w.add_folder(three_file_save()); },
         "the card has a save of the game in BASLUS-29174NR2 already"},
        // An entry that exists as neither a folder nor a file is no entry a console writes:
        // the root holding it is damaged.
        {"an entry that exists as nothing",
         [](Damaged& d) { put_u16(d.card.data(), d.root(2) + cf::entry::mode, cf::mode_exists); },
         [](CardWriter& w) { w.add_folder(three_file_save()); },
         "the root directory holds an entry that is neither in use nor free: the card is "
         "damaged"},
        {"a deleted entry of that name is free",
         [](Damaged& d) { d.card.data()[d.root(2) + 1] &= 0x7F; },
         [](CardWriter& w) { w.add_folder(three_file_save()); }, "(no failure)"},
        {"a name cut to 32 bytes",
         [](Damaged& d) {
             put_name(d.card.data(), d.root(2) + cf::entry::name, std::string(32, 'N'));
         },
         [](CardWriter& w) { w.add_folder(three_file_save(std::string(40, 'N'))); },
         "the card has a save of the game in NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN already"},
        {"a full card", [](Damaged& d) { use_all_but(d.card, 1); },
         [](CardWriter& w) { CardWriterProbe::write_new_chain(w, Bytes(cluster_size + 1, 1)); },
         "the card is full"},
        {"a full card refused at once", [](Damaged& d) { use_all_but(d.card, 0); }, add,
         "the card has 0 KB free, the save needs 77 KB"},
    };
    for (const DamageCase& c : cases) {
        Damaged d;
        c.damage(d);
        std::string got = message_of([&] {
            CardWriter w = make_card_writer(d.card.data());
            c.act(w);
        });
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(CardWriter, RefusesPagesOutsideTheImage) {
    CardWriter w = make_card_writer(CardBuilder().image());
    EXPECT_EQ(message_of([&] { CardWriterProbe::mark_page(w, CardWriterProbe::page_count(w)); }),
              "the card image is cut short");
    CardWriterProbe::mark_page(w, CardWriterProbe::page_count(w) - 1);
    EXPECT_TRUE(CardWriterProbe::page_changed(w, CardWriterProbe::page_count(w) - 1));
    EXPECT_FALSE(CardWriterProbe::page_changed(w, CardWriterProbe::page_count(w)));
    EXPECT_EQ(message_of([&] { CardWriterProbe::fat_entry(w, 8135); }),
              "the card's FAT is damaged");
    EXPECT_EQ(CardWriterProbe::fat_entry(w, 8134).value, cf::fat_free);
}

// A page length that holds no whole number of directory entries (528 bytes, no spare area): the
// reader takes a directory as one run of bytes across its clusters, where an entry may cross
// from one cluster into the next, and the writer places entries whole in a cluster. The writer
// refuses such a card instead of writing an entry where the reader does not look for it.
TEST(CardWriter, RefusesAPageLengthOfNoWholeEntries) {
    Bytes image = CardBuilder().image();
    put_u16(image, cf::sb_page_len, 528);
    EXPECT_EQ(message_of([&] { (void)make_card_writer(image); }),
              "the card's superblock is damaged");
    put_u16(image, cf::sb_page_len, 1024);  // two whole entries a page: not refused for that
    EXPECT_NE(message_of([&] { (void)make_card_writer(image); }),
              "the card's superblock is damaged");
}

// On an image with spare areas the writer changes data parts only: with the spare areas taken
// out the result is the same as on the image without them, and no spare byte moves.
TEST(CardWriter, WritesDataPartsOnlyOnAnImageWithEcc) {
    CardBuilder card;
    card.add_folder(other_game, small_files(3), saved_time);
    card.add_folder(game_name, small_files(4), saved_time);
    const Bytes plain = card.image(false);
    const Bytes with_ecc = card.image(true);
    const std::size_t stride = page_len + 16;

    CardWriter a = make_card_writer(plain);
    CardWriter b = make_card_writer(with_ecc);
    EXPECT_EQ(CardWriterProbe::geometry(b).page_stride, stride);
    for (CardWriter* w : {&a, &b}) {
        ASSERT_TRUE(w->remove_folder(game_name));
        w->add_folder(three_file_save());
    }
    EXPECT_EQ(marked_pages(a), marked_pages(b));
    const Bytes& changed = b.image();
    ASSERT_EQ(changed.size(), with_ecc.size());
    Bytes data;
    for (std::size_t p = 0; p < changed.size() / stride; ++p) {
        const auto page = changed.begin() + static_cast<std::ptrdiff_t>(p * stride);
        data.insert(data.end(), page, page + page_len);
        EXPECT_TRUE(
            std::equal(page + page_len, page + stride, with_ecc.begin() + p * stride + page_len))
            << p;
    }
    EXPECT_TRUE(data == a.image());
    const std::set<std::size_t> differing = differing_pages(with_ecc, changed, stride);
    const std::set<std::size_t> marked = marked_pages(b);
    EXPECT_TRUE(std::includes(marked.begin(), marked.end(), differing.begin(), differing.end()));
    const Bytes taken = b.take_image();
    EXPECT_EQ(taken.size(), with_ecc.size());
    EXPECT_EQ(read_card(taken).at(0).files.at(0).data, test::game_save(7));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
