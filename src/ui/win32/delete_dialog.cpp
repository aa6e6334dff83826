// Delete from card...: the confirmation that says what happens to the save, then the delete.
#include <windows.h>

#include "actions/delete_found.h"
#include "ui/win32/question_dialog.h"
#include "ui/delete_texts.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/main_window.h"
#include "write/safe_write.h"

namespace cardferry::ui {

void delete_selected(MainWindow& window) {
    const int index = window.selected_found_index();
    const std::vector<Found>& found = window.state().scan.found;
    if (index < 0 || static_cast<std::size_t>(index) >= found.size()) return;
    // A copy: the refresh after the delete replaces the found list the messages are made from.
    const Found save = found[static_cast<std::size_t>(index)];
    if (save.kind == SourceKind::save_file) return;

    const bool pcsx2 = save.kind == SourceKind::card_image && is_pcsx2_running();
    if (!ask_confirmation(window.hwnd(), delete_instruction, delete_content(save, pcsx2),
                          delete_action)) {
        return;
    }
    const Outcome outcome = delete_found(save);
    if (outcome.done) {
        window.refresh_saves();
        window.show_status(deleted_message(save, outcome.note), StatusKind::success);
    } else {
        window.show_status(not_deleted_message(outcome.error), StatusKind::warning);
    }
}

}  // namespace cardferry::ui
