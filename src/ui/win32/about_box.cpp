/*
 * Fills a task dialog's configuration with translated texts and the program's icon, then shows it
 * over the main window until the user closes it.
 */
#include "ui/win32/about_box.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "os/wide_text_win32.h"
#include "ui/about_texts.h"
#include "ui/win32/dpi.h"
#include "ui/win32/icons.h"
#include "ui/win32/main_window.h"
#include "ui/win32/task_dialog_callback.h"

namespace cardferry::ui {

void show_about(MainWindow& window) {
    // The configuration only borrows the icon's handle and the strings' pointers, so they stay in
    // named locals that outlive the dialog call.
    const OwnedIcon icon =
        program_icon(window.instance(), system_metric_for_dpi(SM_CXICON, window.dpi()));
    const std::wstring content = wide_from_utf8(about_content());
    const std::wstring title = wide_from_utf8(tr(about_title));

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = window.hwnd();
    config.hInstance = window.instance();
    // TDF_USE_HICON_MAIN makes the dialog read hMainIcon as an icon handle rather than a resource
    // name; the timer flag sends regular ticks to the callback set below.
    config.dwFlags = TDF_USE_HICON_MAIN | TDF_ALLOW_DIALOG_CANCELLATION | TDF_CALLBACK_TIMER |
                     TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.hMainIcon = icon.get();
    const std::wstring instruction = wide_from_utf8(about_instruction());
    config.pszMainInstruction = instruction.c_str();
    config.pszContent = content.c_str();
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    give_dialog_callback(config);
    // Returns once the dialog is closed; the null pointers decline the pressed button, radio
    // choice and checkbox state.
    TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
}

}  // namespace cardferry::ui
