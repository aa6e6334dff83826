#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "actions/outcome.h"
#include "sources/found.h"

namespace cardferry {

// What a source holds of a save folder: the first save whose folder is named exactly `folder`
// (ready or not: a save of any kind may be deleted), or none; and, where the source could not
// be read as what it is (a damaged card), why, as the listing says it ("the card's FAT is
// damaged"), so that a delete says the card's reason rather than that there is no such save.
struct SaveLookup {
    std::optional<Found> save;
    std::string unreadable;
};
SaveLookup look_for_save(const std::filesystem::path& source, const std::string& folder);

// The save alone.
std::optional<Found> find_save_in(const std::filesystem::path& source, const std::string& folder);

// Takes a found save off its source (a card image with a backup, or its folder into the
// Recycle Bin). The note says where the old data went.
Outcome delete_found(const Found& save);

}  // namespace cardferry
