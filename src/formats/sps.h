#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"
#include "formats/save_format.h"

// The SharkPort save file (.sps), whose layout X-Port's .xps files share: its test and its
// reader. Its layout is sps_format.h's.
namespace cardferry {

// Whether the bytes start like a SharkPort or X-Port file (.sps, .xps): its 17-byte magic.
bool is_sps_file(ByteSpan file);

// Reads the one save folder of a whole SharkPort or X-Port file: its name, its time (the
// folder's modified timestamp; when that is not valid, the main file's; 0 when neither is) and
// its files in their stored order. The length the file declares for its rest and the writer's
// checksum at the end are not read. Throws Bad with one of:
//   "the file is cut short"          a text, a header or a file's data reaches past the end
//                                     of the file
//   "the file's header is damaged"   a header shorter than 98 bytes; a folder header that
//                                     is not an existing directory or counts fewer than "."
//                                     and ".."
//   "the save holds a folder, which a PS2 save does not"
//                                     a file header that is not an existing file
SaveFolder read_sps(ByteSpan file);

// The SharkPort format, for the table of file kinds: X-Port's .xps files are SharkPort files under
// another name. The program reads them and makes none.
inline constexpr SaveFormat sharkport_file_format{"SharkPort file", is_sps_file, read_sps, nullptr,
                                                  false};

}  // namespace cardferry
