#pragma once

#include <cstddef>
#include <cstdint>

#include "card/card_format.h"

// The numbers of the .psu save file (uLaunchELF, EMS), named once for its reader and its
// writer. A .psu is a run of 512-byte directory entries laid out as on a memory card
// (card_format's entry fields): the folder's entry, "." and "..", then each file's entry
// followed by its data.
namespace cardferry::psu_format {

constexpr std::size_t entry_len = card_format::entry_len;

// The three entries that open every .psu.
constexpr std::size_t folder_entry = 0;               // its length counts the files, "." and ".."
constexpr std::size_t dot_entry = entry_len;          // named "."
constexpr std::size_t dot_dot_entry = 2 * entry_len;  // named ".."
constexpr std::size_t header_len = 3 * entry_len;     // 1536: the first file's entry starts here
constexpr std::uint32_t dot_entries = 2;              // "." and "..", counted in the length

// A file's data is followed by zero bytes up to a multiple of this; data that is a multiple
// already (an empty file too) has none.
constexpr std::uint64_t data_align = 1024;

constexpr std::uint64_t padded_data_len(std::uint64_t size) {
    return (size + data_align - 1) / data_align * data_align;
}

}  // namespace cardferry::psu_format
