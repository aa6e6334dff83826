#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"
#include "formats/save_format.h"

// CodeBreaker's .cbs save file: its test, its reader and its writer. Its layout is
// cbs_format.h's; its body is a zlib stream (zlib.h) enciphered with the format's RC4 keystream
// (cbs_cipher.h).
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

// The bytes of a CodeBreaker .cbs file holding the save: the 296-byte header, then the body
// (a 64-byte entry and the bytes of each file) as a zlib stream of stored blocks, enciphered
// with the format's RC4 keystream. Every timestamp written is the save's time.
Bytes write_cbs(const OutSave& save);

// The .cbs format, for the table of file kinds.
inline constexpr SaveFormat cbs_file_format{"CodeBreaker file", is_cbs_file, read_cbs, write_cbs,
                                            false};

}  // namespace cardferry
