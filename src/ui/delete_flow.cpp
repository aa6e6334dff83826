#include "ui/delete_flow.h"

#include <utility>

#include "actions/delete_found.h"
#include "actions/delete_plan.h"
#include "ui/delete_texts.h"

namespace cardferry::ui {

DeleteFlow::DeleteFlow(WindowView& view, std::function<bool()> pcsx2_running)
    : view_(view), pcsx2_running_(std::move(pcsx2_running)) {}

std::optional<UndoOffer> DeleteFlow::run(const Found& save, const std::function<void()>& refresh) {
    const DeletePlan plan = plan_delete(save, pcsx2_running_);
    if (!plan.possible) return std::nullopt;
    // A card that may not be changed is said to be so before the user is asked anything.
    if (!plan.refusal.empty()) {
        view_.show_status(not_deleted_message(plan.refusal), StatusKind::warning);
        return std::nullopt;
    }
    // PCSX2 holds card images only: a folder's question never asks about it.
    if (!view_.ask({tr(delete_instruction), delete_content(save, plan.backup, plan.pcsx2_running),
                    tr(delete_action)}))
        return std::nullopt;
    Outcome outcome;
    {
        const Busy busy(view_);
        outcome = delete_found(save);
    }
    if (!outcome.done) {
        view_.show_status(not_deleted_message(outcome.error), StatusKind::warning);
        return std::nullopt;
    }
    refresh();
    view_.show_status(with_left_damaged(deleted_message(save, outcome.note), outcome),
                      StatusKind::success);
    if (outcome.kept.empty()) return std::nullopt;
    return UndoOffer{save.path, outcome.kept, en("the delete")};
}

}  // namespace cardferry::ui
