#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "actions/outcome.h"
#include "sources/found.h"

namespace cardferry {

// The first save in the source whose folder is named exactly `folder` (ready or not: a save
// of any kind may be deleted), or none.
std::optional<Found> find_save_in(const std::filesystem::path& source, const std::string& folder);

// Takes a found save off its source (a card image with a backup, or its folder into the
// Recycle Bin). The note says where the old data went.
Outcome delete_found(const Found& save);

}  // namespace cardferry
