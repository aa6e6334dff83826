#include "actions/export_profile.h"

namespace cardferry {

Outcome export_profile(const ExportRequest& request) {
    Outcome outcome;
    outcome.done = export_save(request, outcome.note, outcome.error, &outcome.kept);
    return outcome;
}

Outcome export_planned(const ExportRequest& request, const ExportPlan& plan) {
    Outcome outcome;
    if (!plan.refusal.empty()) {
        outcome.error = plan.refusal;
        return outcome;
    }
    if (plan.holds_save) {
        outcome.note = nothing_written;
        outcome.done = true;
        return outcome;
    }
    outcome.done =
        export_save_judged(request, plan.kind, outcome.note, outcome.error, &outcome.kept);
    return outcome;
}

}  // namespace cardferry
