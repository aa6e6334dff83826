// Picture mode: the program shows the window CARDFERRY_SHOT_OF asks for, writes its picture
// and ends, for the documentation and for unattended checks.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "port/profiles.h"
#include "ui/win32/dialogs.h"
#include "ui/export_texts.h"
#include "ui/win32/main_window.h"
#include "ui/picture_request.h"
#include "ui/win32/window_picture.h"

namespace cardferry::ui {

namespace {

// Selects the saves list's rows from the first until one from a card image, whose
// confirmation says the most; with none, the last row stays selected.
void select_first_card_save(MainWindow& window) {
    HWND list = window.saves_list();
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const std::vector<Found>& found = window.state().scan.found;
    for (int row = 0; row < rows; ++row) {
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) continue;
        if (item.lParam >= 0 && static_cast<std::size_t>(item.lParam) < found.size() &&
            found[static_cast<std::size_t>(item.lParam)].kind == SourceKind::card_image) {
            return;
        }
    }
}

// Selects the first profile that has a save; false when none has.
bool select_first_profile_with_save(MainWindow& window) {
    const std::filesystem::path& game = window.state().game;
    if (game.empty()) return false;
    const std::vector<std::string> names = list_profiles(saves_folder(game));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (profile_has_save(game, names[i])) {
            return SendMessageW(window.profiles_list(), LB_SETCURSEL, i, 0) != LB_ERR;
        }
    }
    return false;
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
            delete_selected(window);
            break;
        case PictureOf::export_dialog:
            if (select_first_profile_with_save(window)) show_export_dialog(window);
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
