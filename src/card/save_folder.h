#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "card/bytes.h"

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
};

}  // namespace cardferry
