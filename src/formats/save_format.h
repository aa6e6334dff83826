#pragma once

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// What the program knows of one save-file format, given by the format's own module and pointed
// to by the table of file kinds (sources/file_kinds.h): the kind text the listing shows in front
// of such a file's path, the test that tells the format by a file's content whatever its name,
// its reader and, where the program makes files of it, its writer. Opening a file and making
// one go through these alone, so that a new format is its module and its file kind's row.
struct SaveFormat {
    const char* label;                    // the kind text: "PSU file"
    bool (*recognises)(ByteSpan file);    // the file's first bytes are of this format
    SaveFolder (*read)(ByteSpan file);    // its one save folder; throws Bad on damage
    Bytes (*write)(const OutSave& save);  // the whole file; nullptr where none is made
    // The format keeps no time of its own (Max Drive's), so the file's last-write time stands
    // for the save's.
    bool file_time_is_saves;
};

}  // namespace cardferry
