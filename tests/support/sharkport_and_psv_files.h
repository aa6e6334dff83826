#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry::test {

// SharkPort (.sps; X-Port's .xps is the same) and PS3 (.psv) files, built the way those tools
// lay them out, for a save that the program has no writer for. Every timestamp is save.saved
// unless StoredTimes says otherwise; the folder and files have the modes a PS2 gives them
// (0x8427, 0x8497).

// Modified times to store in place of save.saved: the folder's, and each file's in the order
// of save.files (save.saved for a file beyond the list). The created times stay save.saved.
// A time of 0 is stored as an all-zero timestamp, which is no valid time.
struct StoredTimes {
    std::int64_t folder = 0;
    std::vector<std::int64_t> files;
};

// The title written in front of the folder; the date and comment texts are empty.
constexpr char sps_title[] = "Roadvex Nightrun 2";
// Where the folder's header starts in a file made by make_sps: after the magic, the save
// type, the three texts and the length of the rest.
constexpr std::size_t sps_folder_at = 17 + 4 + (4 + sizeof sps_title - 1) + 4 + 4 + 4;

// A SharkPort file: every header `header_len` bytes long (the tool writes 250), a zero
// checksum at the end.
Bytes make_sps(const OutSave& save, std::uint16_t header_len = 250);
Bytes make_sps(const OutSave& save, const StoredTimes& modified, std::uint16_t header_len = 250);

// Where the header of file `index` of `save` starts in the file make_sps wrote.
std::size_t sps_file_at(const OutSave& save, std::size_t index, std::uint16_t header_len = 250);

// A .psv file of a PS2 save (type 2), or with another save type in its header; the files'
// data follows the table in order.
Bytes make_psv(const OutSave& save, std::uint32_t type = 2);
Bytes make_psv(const OutSave& save, const StoredTimes& modified);

}  // namespace cardferry::test
