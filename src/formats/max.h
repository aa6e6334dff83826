#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"
#include "formats/save_format.h"

// Max Drive's .max save file: its test, its reader and its writer. Its layout is
// max_format.h's; its body is coded with LZARI (lzari.h).
namespace cardferry {

// True when the bytes start like a Max Drive .max file (its 12-byte magic).
bool is_max_file(ByteSpan file);

// Reads a whole .max file into its save folder, every file in stored order. The format keeps
// no time, so `saved` is 0. Throws Bad "the file is cut short", "the file's header is damaged"
// or "the save's data is cut short", or the LZARI decoder's Bad.
SaveFolder read_max(ByteSpan file);

// Builds a whole Max Drive .max file for the save: the 92-byte header with its CRC-32, then the
// LZARI stream of the body that holds every file in order.
Bytes write_max(const OutSave& save);

// The .max format, for the table of file kinds: a .max file keeps no time of its own.
inline constexpr SaveFormat max_file_format{"Max Drive file", is_max_file, read_max, write_max,
                                            true};

}  // namespace cardferry
