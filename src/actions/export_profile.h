#pragma once

#include "actions/export_plan.h"
#include "actions/outcome.h"
#include "write/export.h"

namespace cardferry {

// Writes the profile's save back in PS2 form as the request says, judging its target afresh.
// On success the note names the card's backup when a card was changed (empty otherwise).
Outcome export_profile(const ExportRequest& request);

// The same export, taking over the target's judgement from `plan` (plan_export of the same
// request), for a front end that plans and writes in one go, with nothing asked between: a
// refusal of the plan is the export's, a target that holds the save already is left as it is
// (the note `nothing_written`), any other is written without being judged again.
Outcome export_planned(const ExportRequest& request, const ExportPlan& plan);

}  // namespace cardferry
