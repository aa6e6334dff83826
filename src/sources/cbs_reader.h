#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// Whether the bytes start like a CodeBreaker .cbs file ("CFU" and a zero byte).
bool is_cbs_file(ByteSpan file);

// Reads the one save folder of a whole .cbs file: its name, its time (0 when the stored time
// is not valid) and its files in their stored order. Throws Bad with one of:
//   "the file is cut short"               the header, or the compressed body it declares,
//                                          reaches past the file's end
//   "the file's header is damaged"        the data offset lies before 124 or past the file;
//                                          the body size is above 64 MiB
//   "the save's data is cut short"        a body entry or its data reaches past the body
//   "the save holds a folder, which a PS2 save does not"
//                                          a body entry that is not an existing file
// and passes on those of inflate_zlib for damaged compressed data.
SaveFolder read_cbs(ByteSpan file);

}  // namespace cardferry
