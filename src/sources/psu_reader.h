#pragma once

#include "card/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// A .psu file (uLaunchELF, EMS): the folder's directory entry, "." and "..", then each file's
// entry followed by its data padded to a multiple of 1024 bytes. The entries are laid out as
// on a memory card.
constexpr std::size_t psu_header_len = std::size_t{3} * 512;

// The .psu test on a file's first 1536 bytes: three existing directories, the folder's entry
// counting at least "." and "..", then "." and "..".
bool is_psu_file(ByteSpan file);

SaveFolder read_psu(ByteSpan file);

}  // namespace cardferry
