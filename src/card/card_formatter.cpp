#include "card/card_formatter.h"

#include <algorithm>
#include <string>

#include "card/card_entry.h"
#include "card/card_format.h"
#include "card/page_ecc.h"
#include "card/ps2_time.h"

namespace cardferry {

namespace cf = card_format;

namespace {

// The standard card's flash; everything else is derived as the console's format derives it.
using cf::erased;
using cf::standard::clusters_per_card;
using cf::standard::page_len;
using cf::standard::pages_per_block;
using cf::standard::pages_per_card;
using cf::standard::pages_per_cluster;

constexpr std::uint32_t cluster_size = page_len * pages_per_cluster;
constexpr std::uint32_t entries_per_cluster = cluster_size / 4;
constexpr std::uint32_t clusters_per_block = pages_per_block / pages_per_cluster;
constexpr std::uint32_t blocks_per_card = pages_per_card / pages_per_block;

constexpr std::uint32_t ceil_div(std::uint32_t a, std::uint32_t b) {
    return (a + b - 1) / b;
}

// The superblock has the first erase block to itself; the indirect FAT follows it, then the
// FAT, one entry for every cluster of the card, then the allocatable area. The last two erase
// blocks are kept back for the card's own use when it rewrites a block.
constexpr std::uint32_t first_ifc_cluster = clusters_per_block;
constexpr std::uint32_t fat_clusters = ceil_div(clusters_per_card, entries_per_cluster);
constexpr std::uint32_t ifc_clusters = ceil_div(fat_clusters, entries_per_cluster);
constexpr std::uint32_t first_fat_cluster = first_ifc_cluster + ifc_clusters;
constexpr std::uint32_t alloc_offset = first_fat_cluster + fat_clusters;
constexpr std::uint32_t backup_block1 = blocks_per_card - 1;
constexpr std::uint32_t backup_block2 = blocks_per_card - 2;
constexpr std::uint32_t alloc_end = backup_block2 * clusters_per_block - alloc_offset;
constexpr std::uint32_t rootdir_cluster = 0;  // relative to alloc_offset
// What the console records as the most clusters files may take: the card's clusters rounded
// down to a thousand, and one.
constexpr std::uint32_t max_allocatable_clusters = clusters_per_card / 1000 * 1000 + 1;

static_assert(ifc_clusters <= cf::ifc_count, "the superblock lists at most 32 indirect clusters");
static_assert(alloc_offset == 41 && alloc_end == 8135, "the layout of every 8 MiB card");

// The superblock's fields that the reader does not need, at their offsets in page 0.
constexpr std::size_t sb_version = 0x1C;  // 12 bytes of text
constexpr char version[] = "1.2.0.0";
constexpr std::size_t version_len = 12;
constexpr std::size_t sb_unused_word = 0x2E;  // u16, 0xFF00 on every formatted card
constexpr std::uint16_t unused_word = 0xFF00;
constexpr std::size_t sb_bad_block_list = 0xD0;  // 32 x u32, 0xFFFFFFFF for no entry
constexpr std::size_t bad_block_count = 32;
constexpr std::uint32_t no_bad_block = 0xFFFFFFFF;
constexpr std::size_t sb_card_type = 0x150;  // u8
constexpr std::uint8_t ps2_card_type = 2;
constexpr std::size_t sb_card_flags = 0x151;  // u8
// ECC kept (0x01), bad blocks possible (0x08), and 0x02 and 0x20, as the console sets them.
constexpr std::uint8_t card_flags = 0x2B;
constexpr std::size_t sb_cluster_size = 0x154;             // u32
constexpr std::size_t sb_fat_entries_per_cluster = 0x158;  // u32
constexpr std::size_t sb_clusters_per_block = 0x15C;       // u32
constexpr std::size_t sb_card_form = 0x160;                // u32, 0xFFFFFFFF
constexpr std::uint32_t card_form = 0xFFFFFFFF;
constexpr std::size_t sb_rootdir_cluster2 = 0x164;          // u32, the root's cluster again
constexpr std::size_t sb_max_allocatable_clusters = 0x170;  // u32
// The console writes its superblock up to here; the rest of page 0 stays erased.
constexpr std::size_t sb_written_len = 0x17C;

// The ".." entry of the root directory: it exists, hidden (0x2000), a directory that may be
// written and entered, as the console writes it.
constexpr std::uint16_t root_dotdot_mode = 0xA426;

std::size_t cluster_at(std::uint32_t absolute_cluster) {
    return std::size_t{absolute_cluster} * cluster_size;
}

void put_superblock(Bytes& data) {
    std::fill_n(data.begin(), sb_written_len, std::uint8_t{0});
    put_name(data, 0, cf::magic, cf::magic_len);
    put_name(data, sb_version, version, version_len);
    put_u16(data, cf::sb_page_len, page_len);
    put_u16(data, cf::sb_pages_per_cluster, pages_per_cluster);
    put_u16(data, cf::sb_pages_per_block, pages_per_block);
    put_u16(data, sb_unused_word, unused_word);
    put_u32(data, cf::sb_clusters_per_card, clusters_per_card);
    put_u32(data, cf::sb_alloc_offset, alloc_offset);
    put_u32(data, cf::sb_alloc_end, alloc_end);
    put_u32(data, cf::sb_rootdir_cluster, rootdir_cluster);
    put_u32(data, cf::sb_backup_block1, backup_block1);
    put_u32(data, cf::sb_backup_block2, backup_block2);
    for (std::uint32_t i = 0; i < ifc_clusters; ++i)
        put_u32(data, cf::sb_ifc_list + 4 * std::size_t{i}, first_ifc_cluster + i);
    for (std::size_t i = 0; i < bad_block_count; ++i)
        put_u32(data, sb_bad_block_list + 4 * i, no_bad_block);
    data[sb_card_type] = ps2_card_type;
    data[sb_card_flags] = card_flags;
    put_u32(data, sb_cluster_size, cluster_size);
    put_u32(data, sb_fat_entries_per_cluster, entries_per_cluster);
    put_u32(data, sb_clusters_per_block, clusters_per_block);
    put_u32(data, sb_card_form, card_form);
    put_u32(data, sb_rootdir_cluster2, rootdir_cluster);
    put_u32(data, sb_max_allocatable_clusters, max_allocatable_clusters);
}

// The indirect FAT names the FAT's clusters; its other words, like the FAT's entries for
// clusters past the allocatable area, are ends of chains that lead nowhere.
void put_fat(Bytes& data) {
    for (std::uint32_t f = 0; f < ifc_clusters * entries_per_cluster; ++f) {
        const std::size_t at = cluster_at(first_ifc_cluster) + 4 * std::size_t{f};
        put_u32(data, at, f < fat_clusters ? first_fat_cluster + f : cf::fat_end);
    }
    for (std::uint32_t r = 0; r < fat_clusters * entries_per_cluster; ++r) {
        const std::size_t at = cluster_at(first_fat_cluster) + 4 * std::size_t{r};
        const bool free = r != rootdir_cluster && r < alloc_end;
        put_u32(data, at, free ? cf::fat_free : cf::fat_end);
    }
}

// The root directory's one cluster: "." counts the root's two entries, ".." leads nowhere.
void put_root(Bytes& data, std::int64_t formatted_at) {
    const Ps2Timestamp t = ps2_time_from_unix(formatted_at);
    const std::size_t at = cluster_at(alloc_offset + rootdir_cluster);
    encode_entry(data, at, {cf::written_directory_mode, cf::dot_entries, t, 0, 0, t, "."});
    encode_entry(data, at + cf::entry_len, {root_dotdot_mode, 0, t, 0, 0, t, ".."});
}

// General card tools tell a card's form from its content, not its size: the 16 bytes after the
// first page are the spare area of page 0 (its ECC, or erased flash) on a card with ECC, and on
// one without they are the start of page 1. Erased there too, a card without ECC would read as
// one with it, and every page after as damaged. Page 1, the superblock cluster's second half,
// which nothing reads, is written as zeros there, as the common formatters write it: neither
// erased nor the ECC of page 0, it tells the form.
constexpr std::size_t form_mark_page = 1;

void put_form_mark(Bytes& data) {
    std::fill_n(data.begin() + static_cast<std::ptrdiff_t>(form_mark_page * page_len), page_len,
                std::uint8_t{0});
}

// The console writes a card an erase block at a time: the blocks up to the one holding the
// root directory are written whole, with the ECC of every page; the others stay erased.
constexpr std::uint32_t written_pages =
    ((alloc_offset + rootdir_cluster) * pages_per_cluster / pages_per_block + 1) * pages_per_block;

}  // namespace

Bytes format_card(bool with_ecc, std::int64_t formatted_at) {
    // Everything the format puts on the card lies in its first erase blocks: they are built
    // apart and copied into the image, which is erased flash everywhere else, so that the
    // 8 MiB are filled once.
    Bytes written(std::size_t{written_pages} * page_len, erased);
    put_superblock(written);
    if (!with_ecc) put_form_mark(written);
    put_fat(written);
    put_root(written, formatted_at);

    const std::size_t spare_len = with_ecc ? spare_area_len(page_len) : 0;
    const std::size_t stride = page_len + spare_len;
    Bytes image(std::size_t{pages_per_card} * stride, erased);
    for (std::size_t p = 0; p < written_pages; ++p) {
        const std::uint8_t* page = written.data() + p * page_len;
        const auto out = image.begin() + static_cast<std::ptrdiff_t>(p * stride);
        std::copy_n(page, page_len, out);
        if (with_ecc) {
            const Bytes spare = page_ecc(page, page_len);
            std::copy_n(spare.begin(), spare_len, out + page_len);
        }
    }
    return image;
}

namespace {

bool all_erased(const std::uint8_t* from, const std::uint8_t* to) {
    return std::find_if(from, to, [](std::uint8_t b) { return b != erased; }) == to;
}

}  // namespace

std::optional<bool> erased_card_form(ByteSpan image) {
    const std::size_t plain = cf::standard::data_len;
    const std::size_t with_ecc =
        std::size_t{pages_per_card} * (page_len + spare_area_len(page_len));
    if (image.size() != plain && image.size() != with_ecc) return std::nullopt;
    if (!all_erased(image.data(), image.data() + image.size())) return std::nullopt;
    return image.size() == with_ecc;
}

bool is_erased_card(ByteSpan image) {
    return image.size() >= cf::standard::data_len &&
           all_erased(image.data(), image.data() + page_len);
}

bool starts_erased(ByteSpan head) {
    return head.size() > 0 && head.data()[0] == erased;
}

}  // namespace cardferry
