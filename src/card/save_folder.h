#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace cardferry {

// One file of a save folder. Names on PS2 media are raw byte strings, compared byte for byte.
struct SaveFile {
    std::string name;
    Bytes data;
};

// One save folder as read from any source (card, folder, .psu, .max, .cbs) or as written.
struct SaveFolder {
    std::string name;
    std::int64_t saved = 0;  // Unix seconds, 0 when unknown
    std::vector<SaveFile> files;
    // Why the folder's save cannot be read as it is, as the save's reason: a save folder on disk
    // whose main file is there but could not be read ("its save file ... cannot be read
    // (...)"), a folder on a card whose chains or data are damaged; empty otherwise.
    std::string unreadable{};
};

// A save as an export writes it: the folder's name (the disc's save folder), the time put into
// every timestamp written, and the files in writing order (the game's save first). The same
// fields as any save folder read.
using OutSave = SaveFolder;

}  // namespace cardferry
