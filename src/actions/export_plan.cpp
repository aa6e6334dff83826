#include "actions/export_plan.h"

#include "os/path_status.h"
#include "os/text.h"
#include "write/card_transaction.h"

namespace cardferry {

ExportPlan plan_export(const ExportRequest& request, const std::function<bool()>& pcsx2_running) {
    ExportPlan plan;
    const TargetLook look = look_at_target(request.target);
    plan.kind = target_kind(look);
    plan.refusal = target_refusal(request, look, plan.kind, &plan.unreadable);
    if (!plan.refusal.empty()) return plan;
    if (plan.kind == TargetKind::kind_card_image || plan.kind == TargetKind::kind_folder) {
        // The export itself says why a profile cannot be written out; here it only tells
        // whether the target has what it would write.
        OutSave save;
        std::string error;
        plan.holds_save = !request.profile.empty() && make_out_save(request, save, error) &&
                          target_holds_save(request.target, plan.kind, save);
    }
    switch (plan.kind) {
        case TargetKind::kind_card_image: {
            plan.pcsx2_running = pcsx2_running();
            std::int64_t saved = 0;
            if (find_card_save(request.target, request.disc.folder, saved))
                plan.card_save_time = saved;
            plan.backup = card_backup_path(request.target);
            break;
        }
        case TargetKind::kind_folder:
            // A folder whose status cannot be read counts as not there.
            plan.folder_has_save =
                path_exists(request.target / path_from_utf8(request.disc.folder));
            break;
        case TargetKind::kind_new_card:
            plan.new_card_ecc = look.new_card_ecc.value_or(false);
            break;
        case TargetKind::kind_psu:
        case TargetKind::kind_max:
        case TargetKind::kind_cbs:
        case TargetKind::kind_refused:
            break;
    }
    return plan;
}

}  // namespace cardferry
