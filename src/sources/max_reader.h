#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// True when the bytes start like a Max Drive .max file (its 12-byte magic).
bool is_max_file(ByteSpan file);

// Reads a whole .max file into its save folder, every file in stored order. The format keeps
// no time, so `saved` is 0. Throws Bad "the file is cut short", "the file's header is damaged"
// or "the save's data is cut short", or the LZARI decoder's Bad.
SaveFolder read_max(ByteSpan file);

}  // namespace cardferry
