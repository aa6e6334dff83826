#include "actions/export_profile.h"

#include <utility>

namespace cardferry {

Outcome export_profile(const ExportRequest& request) {
    Outcome outcome;
    // The profile is read first: a profile without a save is said to be so whatever the target.
    OutSave save;
    if (!make_out_save(request, save, outcome.error)) return outcome;
    TargetJudgement judged = judge_target(request);
    if (!judged.refusal.empty()) {
        outcome.error = std::move(judged.refusal);
        return outcome;
    }
    // What is there already is not written again: no copy of a card is made for nothing.
    if (holds_save(request.target, judged.kind, save)) {
        outcome.note = nothing_written;
        outcome.done = true;
        return outcome;
    }
    ChangeKept kept;
    outcome.done = write_out_save(request, judged.kind, judged.look.save_file_format,
                                  judged.look.new_card_ecc.value_or(false), save, outcome.note,
                                  outcome.error, &kept);
    return with_kept(std::move(outcome), std::move(kept));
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
    OutSave save;
    if (!make_out_save(request, save, outcome.error)) return outcome;
    ChangeKept kept;
    outcome.done = write_out_save(request, plan.kind, plan.save_file_format, plan.new_card_ecc,
                                  save, outcome.note, outcome.error, &kept);
    return with_kept(std::move(outcome), std::move(kept));
}

}  // namespace cardferry
