#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"
#include "formats/save_format.h"

// The .psu save file (uLaunchELF, EMS): its test, its reader and its writer. Its layout is
// psu_format.h's.
namespace cardferry {

// The .psu test on a file's first 1536 bytes: three existing directories, the folder's entry
// counting at least "." and "..", then "." and "..".
bool is_psu_file(ByteSpan file);

// The one save folder of a .psu file, laid out as psu_format.h says.
SaveFolder read_psu(ByteSpan file);

// The .psu file of a save: the layout the .psu reader reads, every timestamp the save's time.
Bytes write_psu(const OutSave& save);

// The .psu format, for the table of file kinds.
inline constexpr SaveFormat psu_file_format{"PSU file", is_psu_file, read_psu, write_psu, false};

}  // namespace cardferry
