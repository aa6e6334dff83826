#pragma once

#include <cstddef>
#include <cstdint>

// The numbers of CodeBreaker's .cbs save file, named once for its reader and its writer. All
// numbers are little-endian; only the zlib framing of the body follows RFC 1950.
namespace cardferry::cbs_format {

constexpr char magic[] = "CFU";  // followed by a zero byte
constexpr std::size_t magic_len = 4;

// Header fields.
constexpr std::size_t header_len = 0x128;         // 296: where this program puts the body
constexpr std::size_t hd_constant = 0x04;         // u32, not read
constexpr std::size_t hd_data_offset = 0x08;      // u32
constexpr std::size_t hd_body_size = 0x0C;        // u32, the uncompressed body's length
constexpr std::size_t hd_compressed_size = 0x10;  // u32, the enciphered body's length
constexpr std::size_t hd_name = 0x14;             // 32 bytes
constexpr std::size_t hd_created = 0x34;          // 8-byte PS2 timestamp, not read
constexpr std::size_t hd_modified = 0x3C;         // 8-byte PS2 timestamp
constexpr std::size_t hd_mode = 0x4C;             // u32, not read
constexpr std::size_t hd_title = 0x5C;            // 204 bytes, NUL-terminated, not read
constexpr std::size_t title_len = 204;

constexpr std::uint32_t written_constant = 0x1F40;
constexpr std::uint32_t written_folder_mode = 0x8427;
constexpr char written_title[] = "Roadvex Nightrun 2";

// Bounds a reader checks. No body can begin before the header's fields and the first 32 bytes
// of its title end.
constexpr std::uint32_t min_data_offset = 124;
constexpr std::uint32_t max_body_size = 0x4000000;  // 64 MiB

// The entry in front of each file of the uncompressed body, entry_len bytes, its fields at the
// offsets of `entry`; the file's bytes follow directly.
constexpr std::size_t entry_len = 64;
namespace entry {
constexpr std::size_t created = 0;   // 8-byte timestamp, not read
constexpr std::size_t modified = 8;  // 8-byte timestamp, not read
constexpr std::size_t length = 16;   // u32
constexpr std::size_t mode = 20;     // u16, mode bits of the memory card's entries
constexpr std::size_t name = 32;     // 32 bytes
}  // namespace entry

constexpr std::size_t name_len = 32;
constexpr std::size_t timestamp_len = 8;

}  // namespace cardferry::cbs_format
