#pragma once

#include <cstddef>
#include <cstdint>

// The numbers of the PS2 memory-card image format, named once. Everything else is derived.
namespace cardferry::card_format {

constexpr char magic[] = "Sony PS2 Memory Card Format ";
constexpr std::size_t magic_len = 28;
constexpr std::size_t superblock_len = 0x154;  // the image must hold at least this much

// Superblock fields (offsets in page 0).
constexpr std::size_t sb_page_len = 0x28;           // u16
constexpr std::size_t sb_pages_per_cluster = 0x2A;  // u16
constexpr std::size_t sb_pages_per_block = 0x2C;    // u16
constexpr std::size_t sb_clusters_per_card = 0x30;  // u32
constexpr std::size_t sb_alloc_offset = 0x34;       // u32
constexpr std::size_t sb_alloc_end = 0x38;          // u32
constexpr std::size_t sb_rootdir_cluster = 0x3C;    // u32
constexpr std::size_t sb_backup_block1 = 0x40;      // u32
constexpr std::size_t sb_backup_block2 = 0x44;      // u32
constexpr std::size_t sb_ifc_list = 0x50;           // 32 x u32
constexpr std::size_t ifc_count = 32;

constexpr std::uint32_t min_page_len = 512;
constexpr std::uint32_t max_page_len = 8192;
constexpr std::uint32_t max_pages_per_cluster = 16;
constexpr std::uint32_t ecc_chunk = 128;          // each started chunk of page data ...
constexpr std::uint32_t ecc_bytes_per_chunk = 4;  // ... has this many spare bytes

// The card a console formats and an emulator makes: 8 MiB of flash in 16384 pages of 512 bytes,
// in erase blocks of 16 pages, two pages to a cluster.
namespace standard {
constexpr std::uint32_t page_len = 512;
constexpr std::uint32_t pages_per_cluster = 2;
constexpr std::uint32_t pages_per_block = 16;
constexpr std::uint32_t clusters_per_card = 8192;
constexpr std::uint32_t pages_per_card = clusters_per_card * pages_per_cluster;
// The bytes of its pages' data, an image without ECC.
constexpr std::size_t data_len = std::size_t{pages_per_card} * page_len;
}  // namespace standard

// Flash that was never written reads as this byte; a card never formatted is all of it.
constexpr std::uint8_t erased = 0xFF;

// Directory entries: entry_len bytes each, their fields at the offsets of `entry`.
constexpr std::size_t entry_len = 512;
namespace entry {
constexpr std::size_t mode = 0x00;       // u16
constexpr std::size_t length = 0x04;     // u32: a file's bytes, a folder's entries
constexpr std::size_t created = 0x08;    // 8-byte timestamp
constexpr std::size_t cluster = 0x10;    // u32
constexpr std::size_t dir_entry = 0x14;  // u32
constexpr std::size_t modified = 0x18;   // 8-byte timestamp
constexpr std::size_t name = 0x40;       // 32 bytes
}  // namespace entry
constexpr std::size_t name_len = 32;
constexpr std::size_t timestamp_len = 8;

constexpr std::uint16_t mode_exists = 0x8000;
constexpr std::uint16_t mode_directory = 0x0020;
constexpr std::uint16_t mode_file = 0x0010;
constexpr std::uint16_t mode_type_mask = mode_exists | mode_directory | mode_file;
constexpr std::uint16_t existing_directory = mode_exists | mode_directory;
constexpr std::uint16_t existing_file = mode_exists | mode_file;
constexpr std::uint16_t written_directory_mode = 0x8427;
constexpr std::uint16_t written_file_mode = 0x8497;

// FAT entries.
constexpr std::uint32_t fat_end = 0xFFFFFFFF;
constexpr std::uint32_t fat_free = 0x7FFFFFFF;
constexpr std::uint32_t fat_in_use = 0x80000000;

// Bounds on what a reader follows.
constexpr std::uint64_t max_chain_bytes = 0x4000000;  // 64 MiB
constexpr std::uint32_t max_directory_entries = 65536;
// Every directory opens with its "." and ".." entries; the root holds at least these.
constexpr std::uint32_t dot_entries = 2;
// More entries than a save folder ever has: a folder to be removed that claims more is damage.
constexpr std::uint32_t max_save_folder_entries = 4096;

inline bool is_existing_directory(std::uint16_t mode) {
    return (mode & mode_type_mask) == existing_directory;
}
inline bool is_existing_file(std::uint16_t mode) {
    return (mode & mode_type_mask) == existing_file;
}

}  // namespace cardferry::card_format
