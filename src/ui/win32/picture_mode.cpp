// Picture mode: the program shows the window CARDFERRY_SHOT_OF asks for, writes its picture
// and ends, for the documentation and for unattended checks.
#include "ui/win32/picture_mode.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

#include "ui/picture_request.h"
#include "ui/win32/about_box.h"
#include "ui/win32/handle_cast.h"
#include "ui/win32/help_window.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_picture.h"

namespace cardferry::ui {

namespace {

// Selects the saves list's rows from the first until one from a card image, whose
// confirmation says the most; with none, the last row stays selected.
void select_first_card_save(MainWindow& window) {
    HWND list = window.saves_list();
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (!SendMessageW(list, LVM_GETITEMW, 0, param_from(&item))) continue;
        const Found* save = window.logic().save_at(static_cast<int>(item.lParam));
        if (save != nullptr && save->kind == SourceKind::card_image) return;
    }
}

// Selects the first profile that has a save; false when none has.
bool select_first_profile_with_save(MainWindow& window) {
    const std::optional<std::size_t> at = window.logic().first_profile_with_save();
    return at && SendMessageW(window.profiles_list(), LB_SETSEL, TRUE, static_cast<LPARAM>(*at)) !=
                     LB_ERR;
}

}  // namespace

void run_picture_mode(MainWindow& window) {
    pump_messages();
    if (const auto size = parse_shot_size(std::getenv("CARDFERRY_SHOT_SIZE"))) {
        SetWindowPos(window.hwnd(), nullptr, 0, 0, size->width, size->height,
                     SWP_NOMOVE | SWP_NOZORDER);
        pump_messages();
    }
    switch (parse_picture_of(std::getenv("CARDFERRY_SHOT_OF"))) {
        case PictureOf::about:
            show_about(window);
            break;
        case PictureOf::delete_confirmation:
            select_first_card_save(window);
            window.logic().delete_selected();
            break;
        case PictureOf::export_dialog:
            if (select_first_profile_with_save(window)) window.logic().export_selected();
            break;
        case PictureOf::help:
            if (HWND help = open_help_window(window)) {
                pump_messages();
                write_window_picture(help, picture_path());
                DestroyWindow(help);
            }
            break;
        case PictureOf::main_window:
            write_window_picture(window.hwnd(), picture_path());
            break;
    }
    DestroyWindow(window.hwnd());
}

}  // namespace cardferry::ui
