/*
 * Asks for the disc and the destination of one profile's export in a single dialog. The link ids
 * are the ExportTarget values themselves, so the pressed id is matched against the targets without
 * a table between them. The disc comes back from show_with_discs already as an index. The wide
 * strings are named locals because the dialog's configuration only points at them.
 */
#include "ui/win32/export_dialog.h"

#include <commctrl.h>

#include <array>

#include "game/game_discs.h"
#include "os/wide_text_win32.h"
#include "ui/export_texts.h"
#include "ui/win32/command_links_dialog.h"

namespace cardferry::ui {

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
    // Pairs each target with its text by position, so this order must follow that of texts.links.
    const std::array<TASKDIALOG_BUTTON, 5> buttons{{
        {static_cast<int>(ExportTarget::card_image_target), links[0].c_str()},
        {static_cast<int>(ExportTarget::folder_target), links[1].c_str()},
        {static_cast<int>(ExportTarget::save_file_target), links[2].c_str()},
        {static_cast<int>(ExportTarget::new_card_target), links[3].c_str()},
        {static_cast<int>(ExportTarget::device_target), links[4].c_str()},
    }};
    const std::optional<PressedWithDisc> answer =
        show_with_discs(command_links_dialog(owner, instance, title, instruction, content,
                                             buttons.data(), buttons.size()),
                        disc);
    if (!answer) return std::nullopt;
    // Compares with the known targets instead of casting the id, so Cancel's IDCANCEL matches none
    // of them and gives no choice. No target may therefore have the value of IDCANCEL, and a new
    // one must be added both here and to the buttons, or pressing its link would read as a cancel.
    for (ExportTarget target : {ExportTarget::card_image_target, ExportTarget::folder_target,
                                ExportTarget::save_file_target, ExportTarget::new_card_target,
                                ExportTarget::device_target}) {
        if (answer->pressed == static_cast<int>(target)) return ExportChoice{target, answer->disc};
    }
    return std::nullopt;
}

}  // namespace cardferry::ui
