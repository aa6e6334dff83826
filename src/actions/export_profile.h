#pragma once

#include "actions/outcome.h"
#include "write/export.h"

namespace cardferry {

// Writes the profile's save back in PS2 form as the request says. On success the note names
// the card's backup when a card was changed (empty otherwise).
Outcome export_profile(const ExportRequest& request);

}  // namespace cardferry
