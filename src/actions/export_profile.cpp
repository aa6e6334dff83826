#include "actions/export_profile.h"

#include <utility>

namespace cardferry {

Outcome commit_export(ExportJudgement judgement) {
    Outcome outcome;
    const ExportPlan& plan = judgement.plan;
    if (!plan.refusal.empty()) {
        outcome.error = plan.refusal;
        return outcome;
    }
    if (plan.holds_save) {
        outcome.note = nothing_written;
        outcome.done = true;
        return outcome;
    }
    if (!judgement.save) {
        outcome.error = std::move(judgement.save_error);
        return outcome;
    }
    ChangeKept kept;
    outcome.done = write_out_save(judgement.request, plan.kind, plan.save_file_format,
                                  plan.new_card_ecc, *judgement.save, outcome.note, outcome.error,
                                  &kept, judgement.card ? &*judgement.card : nullptr);
    return with_kept(std::move(outcome), std::move(kept));
}

Outcome export_profile(const ExportRequest& request) {
    // Nothing is asked between: a running emulator is no question here.
    return commit_export(judge_export(request, [] { return false; }));
}

}  // namespace cardferry
