/*
 * Builds the parts of a command link dialog in steps that callers chain. dialog_buttons turns
 * texts into buttons with consecutive ids, command_links_dialog puts such links into a
 * configuration, and show_with_discs adds the disc radios and shows it. The configuration holds
 * bare pointers, so whatever it was built from must live until the dialog returns.
 */
#include "ui/win32/command_links_dialog.h"

#include "os/wide_text_win32.h"
#include "ui/export_choice.h"
#include "ui/export_texts.h"
#include "ui/win32/task_dialog_callback.h"

namespace cardferry::ui {

DialogButtons dialog_buttons(int first, const std::vector<std::string>& texts) {
    DialogButtons made;
    made.texts.reserve(texts.size());
    for (const std::string& text : texts)
        made.texts.push_back(wide_from_utf8(text));
    // Pointers are taken only after the last text is stored: a vector that grew would move its
    // strings, and a short string keeps its characters inside itself.
    made.buttons.reserve(made.texts.size());
    for (std::size_t i = 0; i < made.texts.size(); ++i)
        made.buttons.push_back({first + static_cast<int>(i), made.texts[i].c_str()});
    // Leaves by move or elision, which keeps the strings where they are; a copied DialogButtons
    // would still point into the original's texts.
    return made;
}

TASKDIALOGCONFIG command_links_dialog(HWND owner, HINSTANCE instance, const std::wstring& title,
                                      const std::wstring& instruction, const std::wstring& content,
                                      const TASKDIALOG_BUTTON* links, std::size_t link_count) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.hInstance = instance;
    config.dwFlags =
        TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_COMMAND_LINKS | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_INFORMATION_ICON;
    config.pszMainInstruction = instruction.c_str();
    config.pszContent = content.c_str();
    config.cButtons = static_cast<UINT>(link_count);
    config.pButtons = links;
    config.nDefaultButton = 0;  // the first link
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.cxWidth = 340;
    give_dialog_callback(config);
    return config;
}

// Works on its own copy of the configuration, so the radio pointers set here never reach the
// caller's.
std::optional<PressedWithDisc> show_with_discs(TASKDIALOGCONFIG config, int disc) {
    const DialogButtons radios = dialog_buttons(first_disc_radio, export_dialog_texts().radios);
    config.cRadioButtons = static_cast<UINT>(radios.buttons.size());
    config.pRadioButtons = radios.buttons.data();
    config.nDefaultRadioButton = first_disc_radio + disc;
    int pressed = 0;
    int radio = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, &radio, nullptr))) return std::nullopt;
    return PressedWithDisc{pressed, disc_index_for_radio(radio)};
}

}  // namespace cardferry::ui
