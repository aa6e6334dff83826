// Stand-ins for the export dialog, the delete confirmation, help, about and the window
// pictures, so that the main window links until those dialogs arrive; they replace this file.
#include "ui/dialogs_win32.h"

#include "ui/main_window_win32.h"

namespace cardferry::ui {

void show_export_dialog(MainWindow&) {}
void delete_selected(MainWindow&) {}
void run_help(MainWindow&) {}
HWND open_help_window(MainWindow&) {
    return nullptr;
}
void show_about(MainWindow&) {}
void run_picture_mode(MainWindow& window) {
    DestroyWindow(window.hwnd());
}

}  // namespace cardferry::ui
