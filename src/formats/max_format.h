#pragma once

#include <cstddef>
#include <cstdint>

// The numbers of the Max Drive .max save file, named once: a 92-byte header, then the LZARI
// stream of a body that holds every file of the save folder.
namespace cardferry::max_format {

constexpr char magic[] = "Ps2PowerSave";
constexpr std::size_t magic_len = 12;

// Header fields (all numbers little-endian).
constexpr std::size_t checksum = 0x0C;     // u32, CRC-32 of the header (this field 0) and stream
constexpr std::size_t folder_name = 0x10;  // 32 bytes
constexpr std::size_t title = 0x30;        // 32 bytes, not read
constexpr std::size_t compressed_size = 0x50;  // u32, the stream's length plus 4
constexpr std::size_t file_count = 0x54;       // u32
constexpr std::size_t body_size = 0x58;        // u32, the uncompressed body's length
constexpr std::size_t header_len = 0x5C;       // the stream starts here

// The compressed size counts the 4-byte body size in front of the stream: the bytes from
// body_size on are one file of the reference LZARI program's layout.
constexpr std::uint32_t compressed_size_extra = 4;

constexpr std::uint32_t max_file_count = 4096;
constexpr std::uint32_t max_body_size = 0x4000000;  // 64 MiB

// Body entries: the file's length (u32), its name (32 bytes), its bytes, then zero bytes until
// the next entry's offset plus 8 is a multiple of 16.
namespace entry {
constexpr std::size_t length = 0;  // u32
constexpr std::size_t name = 4;    // 32 bytes
}  // namespace entry
constexpr std::size_t entry_header_len = 36;
constexpr std::uint64_t entry_align = 16;
constexpr std::uint64_t entry_align_offset = 8;

// Where the entry after one ending at body offset `end` begins.
constexpr std::uint64_t next_entry(std::uint64_t end) {
    return (end + entry_align_offset + entry_align - 1) / entry_align * entry_align -
           entry_align_offset;
}

}  // namespace cardferry::max_format
