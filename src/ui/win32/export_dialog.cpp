#include "ui/win32/export_dialog.h"

#include <commctrl.h>

#include <array>
#include <vector>

#include "game/game_discs.h"
#include "os/wide_text_win32.h"
#include "ui/export_texts.h"
#include "ui/win32/task_dialog_callback.h"

namespace cardferry::ui {

namespace {

// In dialog units, which follow the dialog's font and the screen's density.
constexpr UINT export_dialog_width = 340;

}  // namespace

std::optional<ExportChoice> ask_export_target(HWND owner, HINSTANCE instance,
                                              const std::string& profile, int disc) {
    const std::wstring instruction = wide_from_utf8(export_instruction(profile));
    const std::wstring content = wide_from_utf8(tr(export_content));
    const std::wstring title = wide_from_utf8(tr(export_title));
    const ExportDialogTexts texts = export_dialog_texts();
    const std::array<std::wstring, 5> links{
        wide_from_utf8(texts.links[0]), wide_from_utf8(texts.links[1]),
        wide_from_utf8(texts.links[2]), wide_from_utf8(texts.links[3]),
        wide_from_utf8(texts.links[4])};
    const std::array<TASKDIALOG_BUTTON, 5> buttons{{
        {static_cast<int>(ExportTarget::card_image_target), links[0].c_str()},
        {static_cast<int>(ExportTarget::folder_target), links[1].c_str()},
        {static_cast<int>(ExportTarget::save_file_target), links[2].c_str()},
        {static_cast<int>(ExportTarget::new_card_target), links[3].c_str()},
        {static_cast<int>(ExportTarget::device_target), links[4].c_str()},
    }};
    std::vector<std::wstring> radio_texts;
    for (const std::string& radio : texts.radios)
        radio_texts.push_back(wide_from_utf8(radio));
    std::vector<TASKDIALOG_BUTTON> radios;
    for (std::size_t i = 0; i < radio_texts.size(); ++i)
        radios.push_back({first_disc_radio + static_cast<int>(i), radio_texts[i].c_str()});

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
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = 0;  // the first command link
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.cRadioButtons = static_cast<UINT>(radios.size());
    config.pRadioButtons = radios.data();
    config.nDefaultRadioButton = first_disc_radio + disc;
    // Wide enough for each disc's line on a line of its own: the dialog, narrower, wraps them
    // and its notes, and at 192 dots per inch is then higher than a screen of 1080 pixels.
    config.cxWidth = export_dialog_width;
    give_dialog_callback(config);

    int pressed = 0;
    int radio = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, &radio, nullptr))) return std::nullopt;
    for (ExportTarget target : {ExportTarget::card_image_target, ExportTarget::folder_target,
                                ExportTarget::save_file_target, ExportTarget::new_card_target,
                                ExportTarget::device_target}) {
        if (pressed == static_cast<int>(target))
            return ExportChoice{target, disc_index_for_radio(radio)};
    }
    return std::nullopt;
}

}  // namespace cardferry::ui
