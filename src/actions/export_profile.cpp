#include "actions/export_profile.h"

#include <ctime>
#include <memory>
#include <utility>

#include "actions/export_target.h"
#include "actions/kept_outcome.h"
#include "write/card_export.h"
#include "write/new_card.h"

namespace cardferry {

namespace {

// Writes the judged save onto its target, of the kind the judgement gave it. A card image read
// by the judgement is changed from the bytes read, unless the file is no longer what was read.
bool write_judged(const ExportRequest& request, const ExportPlan& plan, ExportKept& read,
                  std::string& note, std::string& error, ChangeKept& kept) {
    const OutSave& save = *read.save;
    switch (plan.kind) {
        case TargetKind::kind_card_image:
            if (read.card)
                return export_to_card(std::move(*read.card), save, request.overwrite, note, error,
                                      &kept);
            return export_to_card(request.target, save, request.overwrite, note, error, &kept);
        case TargetKind::kind_folder:
            return export_to_folder(request.target, save, request.overwrite, note, error);
        case TargetKind::kind_save_file:
            return export_to_file(request.target, *plan.save_file_format, save,
                                  request.replace_file, error);
        case TargetKind::kind_new_card:
            return make_new_card(request.target, save, plan.new_card_ecc,
                                 static_cast<std::int64_t>(std::time(nullptr)), error);
        case TargetKind::kind_refused:
            break;
    }
    return false;  // refused by the judgement
}

}  // namespace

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
    // What the judgement read is the export's now: the card's bytes go into the change.
    const std::shared_ptr<ExportKept> taken = std::move(judgement.kept);
    if (!taken) {  // a judgement that judge_export did not make
        outcome.error = "the export was not judged";
        return outcome;
    }
    ExportKept& read = *taken;
    if (!read.save) {
        outcome.error = std::move(read.save_error);
        return outcome;
    }
    ChangeKept kept;
    outcome.done = write_judged(judgement.request, plan, read, outcome.note, outcome.error, kept);
    return with_kept(std::move(outcome), std::move(kept));
}

Outcome export_profile(const ExportRequest& request) {
    // Nothing is asked between: a running emulator is no question here.
    return commit_export(judge_export(request, [] { return false; }));
}

}  // namespace cardferry
