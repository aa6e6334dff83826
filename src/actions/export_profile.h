#pragma once

#include "actions/export_plan.h"
#include "actions/outcome.h"

namespace cardferry {

// Carries out a judged export, the request's `overwrite` and `replace_file` as the user allowed
// them (the window after its questions, the console by its options): a refusal of the judgement
// is the export's; a target that holds the save already is left as it is (the note
// `nothing_written`); otherwise the profile's save read by the judgement is written, a card
// image changed from the bytes the judgement read. On success the note names the card's backup
// when a card was changed (empty otherwise).
Outcome commit_export(ExportJudgement judgement);

// A judgement and its export in one go, with nothing asked between.
Outcome export_profile(const ExportRequest& request);

}  // namespace cardferry
