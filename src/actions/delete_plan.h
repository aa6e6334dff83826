#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "sources/found.h"

namespace cardferry {

// Whether a found save may be deleted at all: a save file is the save itself and never is.
// The one rule the window's Delete button, its delete and the delete itself follow.
bool may_be_deleted(const Found& save);

// What a delete of a found save would do, told before anything is changed, so that the window
// can ask its question.
struct DeletePlan {
    bool possible = false;  // may_be_deleted
    // Why the save's card may not be changed (a read-only card), a lower-case phrase for
    // "Not deleted: %s."; empty when the delete can go ahead.
    std::string refusal;
    std::filesystem::path backup;  // a card image: the backup its change will make
    bool pcsx2_running = false;    // asked only for card images, which PCSX2 holds
};

DeletePlan plan_delete(const Found& save, const std::function<bool()>& pcsx2_running);

}  // namespace cardferry
