#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "card/save_folder.h"

namespace cardferry {

// A save as an export writes it: the folder's name (the disc's save folder), the time put into
// every timestamp written, and the files in writing order (the game's save first).
struct OutSave {
    std::string name;
    std::int64_t saved = 0;
    std::vector<SaveFile> files;
};

}  // namespace cardferry
