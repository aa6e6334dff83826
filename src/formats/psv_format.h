#pragma once

#include <cstddef>
#include <cstdint>

// The numbers of the PS3's exported save file (.psv), named once. All numbers are
// little-endian. Only PS2 saves have the folder and file table read here.
namespace cardferry::psv_format {

// A zero byte, then "VSP"; the version after it is 0.
constexpr char magic[] = "\0VSP";
constexpr std::size_t magic_len = 4;
constexpr std::size_t hd_version = 4;  // u32
constexpr std::uint32_t version = 0;

constexpr std::size_t hd_signature = 8;  // 40 bytes, the PS3's own, not checked
constexpr std::size_t hd_type = 60;      // u32
constexpr std::uint32_t ps1_save = 1;
constexpr std::uint32_t ps2_save = 2;

// Ten u32 after the type: an unknown one, icon.sys's and three icons' offsets and sizes
// (not read: they point at files of the table below), then the number of files.
constexpr std::size_t hd_file_count = 100;  // u32

// The folder's record.
constexpr std::size_t folder_record = 104;
constexpr std::size_t fo_created = 0;   // 8-byte PS2 timestamp, not read
constexpr std::size_t fo_modified = 8;  // 8-byte PS2 timestamp
constexpr std::size_t fo_size = 16;     // u32, not read
constexpr std::size_t fo_mode = 20;     // u32, mode bits in its low 16
constexpr std::size_t fo_name = 24;     // 32 bytes
constexpr std::size_t folder_record_len = 56;

// One record per file, from offset 160; the data may lie anywhere in the file.
constexpr std::size_t file_records = folder_record + folder_record_len;
constexpr std::size_t fi_created = 0;   // 8-byte PS2 timestamp, not read
constexpr std::size_t fi_modified = 8;  // 8-byte PS2 timestamp
constexpr std::size_t fi_length = 16;   // u32
constexpr std::size_t fi_mode = 20;     // u32, mode bits in its low 16
constexpr std::size_t fi_name = 24;     // 32 bytes
constexpr std::size_t fi_offset = 56;   // u32, from the start of the file
constexpr std::size_t file_record_len = 60;

constexpr std::size_t name_len = 32;
constexpr std::size_t timestamp_len = 8;

}  // namespace cardferry::psv_format
