#include "actions/delete_plan.h"

#include "write/card_transaction.h"
#include "write/delete_save.h"

namespace cardferry {

bool may_be_deleted(const Found& save) {
    return is_deletable(save.kind);
}

DeletePlan plan_delete(const Found& save, const std::function<bool()>& pcsx2_running) {
    DeletePlan plan;
    plan.possible = may_be_deleted(save);
    if (!plan.possible || save.kind != SourceKind::card_image) return plan;
    plan.refusal = card_change_refusal(save.path);
    if (!plan.refusal.empty()) return plan;
    plan.pcsx2_running = pcsx2_running();
    plan.backup = card_backup_path(save.path);
    return plan;
}

}  // namespace cardferry
