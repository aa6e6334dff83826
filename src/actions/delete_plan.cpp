/*
 * Tells what a delete would do without changing anything. Only a card image is looked at further,
 * and a refusal ends its plan before pcsx2_running is called or a backup is named.
 */
#include "actions/delete_plan.h"

#include <utility>

#include "write/card_transaction.h"

namespace cardferry {

bool may_be_deleted(const Found& save) {
    return save.kind != SourceKind::save_file;
}

DeletePlan plan_delete(const Found& save, const std::function<bool()>& pcsx2_running) {
    DeletePlan plan;
    plan.possible = may_be_deleted(save);
    if (!plan.possible || save.kind != SourceKind::card_image) return plan;
    CardLook card = look_at_card(save.path);
    plan.refusal = std::move(card.refusal);
    if (!plan.refusal.empty()) return plan;
    plan.pcsx2_running = pcsx2_running();
    plan.backup = std::move(card.backup);
    return plan;
}

}  // namespace cardferry
