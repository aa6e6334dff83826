#include "ui/delete_flow.h"

#include <filesystem>
#include <utility>

#include "actions/delete_found.h"
#include "ui/delete_texts.h"
#include "write/card_transaction.h"

namespace cardferry::ui {

DeleteFlow::DeleteFlow(WindowView& view, std::function<bool()> pcsx2_running)
    : view_(view), pcsx2_running_(std::move(pcsx2_running)) {}

std::optional<UndoOffer> DeleteFlow::run(const Found& save, const std::function<void()>& refresh) {
    if (save.kind == SourceKind::save_file) return std::nullopt;
    const bool card = save.kind == SourceKind::card_image;
    // A card that may not be changed is said to be so before the user is asked anything.
    if (const std::string refusal = card ? card_change_refusal(save.path) : std::string();
        !refusal.empty()) {
        view_.show_status(not_deleted_message(refusal), StatusKind::warning);
        return std::nullopt;
    }
    // PCSX2 holds card images only: a folder's question never asks about it.
    const bool pcsx2 = card && pcsx2_running_();
    const std::filesystem::path backup =
        card ? card_backup_path(save.path) : std::filesystem::path();
    if (!view_.ask({delete_instruction, delete_content(save, backup, pcsx2), delete_action}))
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
    view_.show_status(deleted_message(save, outcome.note), StatusKind::success);
    if (outcome.kept.empty()) return std::nullopt;
    return UndoOffer{save.path, outcome.kept, "the delete"};
}

}  // namespace cardferry::ui
