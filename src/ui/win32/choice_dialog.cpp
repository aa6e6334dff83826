/*
 * Numbers the request's options from first_choice_button, shows them as command links and turns
 * the pressed id back into the option's position.
 */
#include "ui/win32/choice_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "os/wide_text_win32.h"
#include "ui/win32/command_links_dialog.h"

namespace cardferry::ui {

std::optional<std::size_t> ask_choice(HWND owner, const ChoiceRequest& request) {
    const std::wstring title = wide_from_utf8(request.title);
    const std::wstring instruction = wide_from_utf8(request.instruction);
    const std::wstring content = wide_from_utf8(request.content);
    const DialogButtons links = dialog_buttons(first_choice_button, request.options);
    // As wide as the export dialog it follows.
    TASKDIALOGCONFIG config = command_links_dialog(owner, nullptr, title, instruction, content,
                                                   links.buttons.data(), links.buttons.size());

    int pressed = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return std::nullopt;
    // With three options, 302 gives index 2. Cancel, Esc and the close box report IDCANCEL (2), so
    // the index is -298 and the range check turns it into none.
    const int index = pressed - first_choice_button;
    if (index < 0 || index >= static_cast<int>(links.buttons.size())) return std::nullopt;
    return static_cast<std::size_t>(index);
}

}  // namespace cardferry::ui
