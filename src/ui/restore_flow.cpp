/*
 * Puts a card's copy back in two steps, a plan and then the restore that uses it up, with the
 * window's question between them. A refusal or a cancel returns before the restore starts, and the
 * refresh runs only after a restore that was done.
 */
#include "ui/restore_flow.h"

#include <utility>

#include "actions/card_copies.h"
#include "ui/restore_texts.h"

namespace cardferry::ui {

RestoreFlow::RestoreFlow(WindowView& view, std::function<bool()> pcsx2_running)
    : view_(view), pcsx2_running_(std::move(pcsx2_running)) {}

RestoreFlow::Result RestoreFlow::run(const std::filesystem::path& card,
                                     const std::filesystem::path& copy, const std::string& how,
                                     const std::function<void()>& refresh) {
    RestorePlan plan;
    {
        // The block ends Busy before the status line or the question is shown.
        const Busy busy(view_);
        plan = plan_restore(card, copy, pcsx2_running_);
    }
    if (!plan.refusal.empty()) {
        view_.show_status(not_restored_message(plan.refusal), StatusKind::warning);
        return Result::not_put_back;
    }
    // Without PCSX2 running, the && skips the question. An empty `kept` tells the question that no
    // card is there.
    if (plan.pcsx2_running && !view_.ask(restore_question(card, plan.copy, !plan.kept.empty())))
        return Result::cancelled;
    Outcome outcome;
    {
        const Busy busy(view_);
        // What the plan read is put back: the card and the copy are read again only where one
        // changed while the question stood.
        outcome = restore_copy(std::move(plan));
    }
    if (!outcome.done) {
        view_.show_status(not_restored_message(outcome.error), StatusKind::warning);
        return Result::not_put_back;
    }
    // The refresh comes first, so the success message is the last text set.
    refresh();
    view_.show_status(put_back_message(card, how, outcome.note), StatusKind::success);
    return Result::put_back;
}

}  // namespace cardferry::ui
