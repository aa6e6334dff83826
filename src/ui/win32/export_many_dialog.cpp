/*
 * Asks for the disc and the file format of an export of several profiles. The links are made from
 * export_many_formats() in its order, and the format is returned as a position in that list, so
 * the caller must read it against the same order. The disc radios and the showing are left to
 * show_with_discs.
 */
#include "ui/win32/export_many_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "os/wide_text_win32.h"
#include "ui/export_choice.h"
#include "ui/export_texts.h"
#include "ui/win32/command_links_dialog.h"

namespace cardferry::ui {

std::optional<ExportManyChoice> ask_export_many(HWND owner, HINSTANCE instance,
                                                std::size_t profiles, int disc) {
    const std::wstring instruction = wide_from_utf8(export_many_instruction(profiles));
    const std::wstring content = wide_from_utf8(tr(export_many_content));
    const std::wstring title = wide_from_utf8(tr(export_title));
    const std::vector<const FileKind*> formats = export_many_formats();
    std::vector<std::string> link_texts;
    link_texts.reserve(formats.size());
    for (const FileKind* kind : formats)
        link_texts.push_back(export_many_link(*kind));
    // Holds its own wide copies of the texts, and must stay alive until the dialog has closed.
    const DialogButtons links = dialog_buttons(first_export_many_link, link_texts);
    // The discs as the export of one profile offers them.
    const std::optional<PressedWithDisc> answer =
        show_with_discs(command_links_dialog(owner, instance, title, instruction, content,
                                             links.buttons.data(), links.buttons.size()),
                        disc);
    if (!answer) return std::nullopt;
    // Link 213 is format 2; Cancel's id of 2 gives -209, which the range check turns into none.
    const int format = answer->pressed - first_export_many_link;
    if (format < 0 || format >= static_cast<int>(formats.size())) return std::nullopt;
    return ExportManyChoice{answer->disc, static_cast<std::size_t>(format)};
}

}  // namespace cardferry::ui
