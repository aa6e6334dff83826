#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"
#include "formats/save_format.h"

// The PS3's save file (.psv): its test and its reader. Its layout is psv_format.h's.
namespace cardferry {

// Whether the bytes start like a PS3 save file (.psv): "\0VSP" and version 0.
bool is_psv_file(ByteSpan file);

// Reads the one save folder of a whole .psv file: its name, its time (the folder's modified
// timestamp; when that is not valid, the main file's; 0 when neither is) and its files in
// their stored order. A PS1 save gives a folder without a name or files, which is no save of
// the game. The PS3's signature is not checked.
// Throws Bad with one of:
//   "the file is cut short"          the header, the file table (as long as the file count
//                                     says) or a file's data reaches past the end of the file
//   "the file's header is damaged"   a save type other than PS1 or PS2; a folder record that
//                                     is not an existing directory
//   "the save holds a folder, which a PS2 save does not"
//                                     a file record that is an existing folder
//   "the file is damaged"             a file record that is neither a file nor a folder
SaveFolder read_psv(ByteSpan file);

// The PS3's format, for the table of file kinds. The program reads such files and makes none.
inline constexpr SaveFormat psv_file_format{"PS3 save file", is_psv_file, read_psv, nullptr, false};

}  // namespace cardferry
