/*
 * Maps a question onto a task dialog with one custom button beside Cancel and reduces the outcome
 * to yes or no. The config holds bare pointers to local strings and to the button, so those must
 * outlive the TaskDialogIndirect call.
 */
#include "ui/win32/question_dialog.h"

#include <commctrl.h>

#include <string>

#include "os/wide_text_win32.h"
#include "ui/access_keys.h"
#include "ui/win32/task_dialog_callback.h"

namespace cardferry::ui {

bool ask_question(HWND owner, const Question& question) {
    const std::wstring instruction = wide_from_utf8(question.instruction);
    const std::wstring content = wide_from_utf8(question.content);
    const std::wstring action = wide_from_utf8(action_button_text(question.action));
    const TASKDIALOG_BUTTON button{go_on_button, action.c_str()};

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = L"Cardferry";
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszMainInstruction = instruction.c_str();
    config.pszContent = content.c_str();
    config.cButtons = 1;
    config.pButtons = &button;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    // Enter must not change anything: it presses Cancel.
    config.nDefaultButton = IDCANCEL;
    // Comes after dwFlags is assigned: in picture mode this call adds TDF_CALLBACK_TIMER, which a
    // later assignment would wipe out.
    give_dialog_callback(config);

    int pressed = 0;
    const HRESULT hr = TaskDialogIndirect(&config, &pressed, nullptr, nullptr);
    return SUCCEEDED(hr) && pressed == go_on_button;
}

}  // namespace cardferry::ui
