#pragma once

// The task dialog of command links that the export dialogs and the choices after them share.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

namespace cardferry::ui {

// Buttons (command links or radio buttons) of the ids first, first + 1, ... with these texts,
// the texts held beside them for as long as the dialog shows them.
struct DialogButtons {
    std::vector<std::wstring> texts;
    std::vector<TASKDIALOG_BUTTON> buttons;
};
DialogButtons dialog_buttons(int first, const std::vector<std::string>& texts);

// A dialog of these command links and Cancel, its first link the default, Esc closing it, as
// wide as the export dialog: 340 dialog units, which follow the dialog's font and the screen's
// density, wide enough for each disc's line on a line of its own (narrower, the dialog wraps them
// and its notes, and at 192 dots per inch is then higher than a screen of 1080 pixels). The texts
// and links must outlive the dialog.
TASKDIALOGCONFIG command_links_dialog(HWND owner, HINSTANCE instance, const std::wstring& title,
                                      const std::wstring& instruction, const std::wstring& content,
                                      const TASKDIALOG_BUTTON* links, std::size_t link_count);

// Shows the dialog with a radio button for each disc (its line as the export dialog gives it)
// below its text, the disc of index `disc` chosen at the start: the id of the link pressed (or
// of Cancel) and the index of the disc chosen; none where the dialog could not be shown.
struct PressedWithDisc {
    int pressed = 0;
    int disc = 0;
};
std::optional<PressedWithDisc> show_with_discs(TASKDIALOGCONFIG config, int disc);

}  // namespace cardferry::ui
