#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace cardferry {

// What a source is. The numbers are part of the record and stay as they are.
enum class SourceKind : std::int32_t {
    card_image = 0,   // a memory-card image file
    folder_card = 1,  // a folder holding save folders (a PCSX2 folder card, or any folder)
    save_folder = 2,  // a save's own folder
    save_file = 3,    // a .psu, .max or .cbs file
};

// One save folder of the game found in a source: ready to import (empty reason) or not.
// A value: it carries the save's bytes, so an import needs no second reading of the source.
struct Found {
    std::filesystem::path path;  // the source exactly as it was handed over
    std::string folder;          // the save folder's name, such as "BASLUS-29174NR2"
    SourceKind kind = SourceKind::card_image;
    std::string from;         // kind text and the source's full path
    std::string from_short;   // kind text and the source's last path component
    std::string title;        // "USA save (BASLUS-29174NR2)"
    std::int64_t saved = 0;   // Unix seconds, 0 when unknown
    Bytes data;               // the game's 70880-byte save when ready, else empty
    std::string reason;       // why it cannot be imported; empty when it can
    std::string profile_has;  // a ready save that a profile has already: that profile's name
};

// A source that gave no save of the game, or could not be read.
struct LookedAt {
    std::string label;
    std::string reason;
    std::string short_label;
    // The source handed over that this record is of, as it was handed over; empty for what the
    // look for sources itself met (a drive, the looking for saves).
    std::filesystem::path path{};
};

}  // namespace cardferry
