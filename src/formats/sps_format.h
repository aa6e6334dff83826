#pragma once

#include <cstddef>
#include <cstdint>

// The numbers of the SharkPort save file, named once. X-Port's .xps files have the same
// layout. All numbers are little-endian except each header's mode, which is stored byte-swapped.
namespace cardferry::sps_format {

// The 32-bit length 13, then the 13 bytes of "SharkPortSave".
constexpr char magic[] =
    "\x0D\x00\x00\x00"
    "SharkPortSave";
constexpr std::size_t magic_len = 17;

// After the magic: the save type (u32, not read), then three texts, each a u32 length and
// that many bytes (title, date, comment; not read), then a u32 meant as the length of the rest
// of the file less the writer's 4-byte checksum at its end. Tools get that length wrong and
// readers ignore it; it is not read here either.
constexpr std::size_t save_type = 17;  // u32
constexpr std::size_t first_text = 21;
constexpr std::size_t text_count = 3;
constexpr std::size_t rest_length_len = 4;

// The folder's header, then each file's header followed at once by the file's data.
constexpr std::size_t hd_length = 0;        // u16, the header's own length
constexpr std::size_t hd_name = 2;          // 64 bytes
constexpr std::size_t hd_size = 66;         // u32: the folder's entry count, a file's length
constexpr std::size_t hd_mode = 78;         // u16, big-endian
constexpr std::size_t hd_created = 82;      // 8-byte PS2 timestamp, not read
constexpr std::size_t hd_modified = 90;     // 8-byte PS2 timestamp
constexpr std::size_t min_header_len = 98;  // padding to the header's length follows

constexpr std::size_t name_len = 64;
constexpr std::size_t timestamp_len = 8;

// The folder's entry count includes "." and "..".
constexpr std::uint32_t dot_entries = 2;

}  // namespace cardferry::sps_format
