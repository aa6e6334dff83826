#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// The .psu test on a file's first 1536 bytes: three existing directories, the folder's entry
// counting at least "." and "..", then "." and "..".
bool is_psu_file(ByteSpan file);

// The one save folder of a .psu file (uLaunchELF, EMS), laid out as psu_format.h says.
SaveFolder read_psu(ByteSpan file);

}  // namespace cardferry
