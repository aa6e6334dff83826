#pragma once

#include <filesystem>
#include <string>

#include "actions/outcome.h"
#include "write/disc_table.h"

namespace cardferry {

// What to export and where. `replace_file` lets an existing .psu, .max or .cbs file at the
// target be replaced (the window's save dialog has asked about it); `overwrite` lets a save
// folder of the disc's name on the card or in the folder be replaced.
struct ExportRequest {
    std::filesystem::path game;
    std::string profile;
    DiscRow disc;
    std::filesystem::path target;
    bool replace_file = false;
    bool overwrite = false;
};

// Writes the profile's save back in PS2 form as the request says. On success the note names
// the card's backup when a card was changed (empty otherwise).
Outcome export_profile(const ExportRequest& request);

}  // namespace cardferry
