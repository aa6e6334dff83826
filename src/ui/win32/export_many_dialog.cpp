#include "ui/win32/export_many_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "os/wide_text_win32.h"
#include "ui/export_choice.h"
#include "ui/export_texts.h"
#include "ui/win32/task_dialog_callback.h"

namespace cardferry::ui {

namespace {

// In dialog units, as the export dialog of one profile: each disc's line on a line of its own.
constexpr UINT export_many_width = 340;

}  // namespace

std::optional<ExportManyChoice> ask_export_many(HWND owner, HINSTANCE instance,
                                                std::size_t profiles, int disc) {
    const std::wstring instruction = wide_from_utf8(export_many_instruction(profiles));
    const std::wstring content = wide_from_utf8(tr(export_many_content));
    const std::wstring title = wide_from_utf8(tr(export_title));
    const std::vector<const FileKind*> formats = export_many_formats();
    std::vector<std::wstring> link_texts;
    link_texts.reserve(formats.size());
    for (const FileKind* kind : formats)
        link_texts.push_back(wide_from_utf8(export_many_link(*kind)));
    std::vector<TASKDIALOG_BUTTON> links;
    links.reserve(link_texts.size());
    for (std::size_t i = 0; i < link_texts.size(); ++i)
        links.push_back({first_export_many_link + static_cast<int>(i), link_texts[i].c_str()});
    // The discs as the export of one profile offers them.
    const std::vector<std::string> disc_lines = export_dialog_texts().radios;
    std::vector<std::wstring> radio_texts;
    radio_texts.reserve(disc_lines.size());
    for (const std::string& radio : disc_lines)
        radio_texts.push_back(wide_from_utf8(radio));
    std::vector<TASKDIALOG_BUTTON> radios;
    radios.reserve(radio_texts.size());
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
    config.cButtons = static_cast<UINT>(links.size());
    config.pButtons = links.data();
    config.nDefaultButton = 0;  // the first format
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.cRadioButtons = static_cast<UINT>(radios.size());
    config.pRadioButtons = radios.data();
    config.nDefaultRadioButton = first_disc_radio + disc;
    config.cxWidth = export_many_width;
    give_dialog_callback(config);

    int pressed = 0;
    int radio = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, &radio, nullptr))) return std::nullopt;
    const int format = pressed - first_export_many_link;
    if (format < 0 || format >= static_cast<int>(formats.size())) return std::nullopt;
    return ExportManyChoice{disc_index_for_radio(radio), static_cast<std::size_t>(format)};
}

}  // namespace cardferry::ui
