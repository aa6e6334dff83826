#include "ui/win32/choice_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "os/wide_text_win32.h"
#include "ui/win32/task_dialog_callback.h"

namespace cardferry::ui {

namespace {

// In dialog units: as wide as the export dialog it follows.
constexpr UINT choice_dialog_width = 340;

}  // namespace

std::optional<std::size_t> ask_choice(HWND owner, const ChoiceRequest& request) {
    const std::wstring title = wide_from_utf8(request.title);
    const std::wstring instruction = wide_from_utf8(request.instruction);
    const std::wstring content = wide_from_utf8(request.content);
    std::vector<std::wstring> texts;
    for (const std::string& option : request.options)
        texts.push_back(wide_from_utf8(option));
    std::vector<TASKDIALOG_BUTTON> buttons;
    for (std::size_t i = 0; i < texts.size(); ++i)
        buttons.push_back({first_choice_button + static_cast<int>(i), texts[i].c_str()});

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags =
        TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_COMMAND_LINKS | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_INFORMATION_ICON;
    config.pszMainInstruction = instruction.c_str();
    config.pszContent = content.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = 0;  // the first link
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.cxWidth = choice_dialog_width;
    give_dialog_callback(config);

    int pressed = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return std::nullopt;
    const int index = pressed - first_choice_button;
    if (index < 0 || index >= static_cast<int>(buttons.size())) return std::nullopt;
    return static_cast<std::size_t>(index);
}

}  // namespace cardferry::ui
