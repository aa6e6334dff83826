#include "ui/win32/question_dialog.h"

#include <commctrl.h>

#include "os/wide_text_win32.h"
#include "ui/win32/window_picture.h"

namespace cardferry::ui {

bool ask_confirmation(HWND owner, const std::string& instruction, const std::string& content,
                      const std::string& action) {
    const std::wstring w_instruction = wide_from_utf8(instruction);
    const std::wstring w_content = wide_from_utf8(content);
    const std::wstring w_action = wide_from_utf8(action);
    const TASKDIALOG_BUTTON button{go_on_button, w_action.c_str()};

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = L"Cardferry";
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszMainInstruction = w_instruction.c_str();
    config.pszContent = w_content.c_str();
    config.cButtons = 1;
    config.pButtons = &button;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    // Enter must not change anything: it presses Cancel.
    config.nDefaultButton = IDCANCEL;
    add_picture_timer(config);

    int pressed = 0;
    const HRESULT hr = TaskDialogIndirect(&config, &pressed, nullptr, nullptr);
    return SUCCEEDED(hr) && pressed == go_on_button;
}

}  // namespace cardferry::ui
