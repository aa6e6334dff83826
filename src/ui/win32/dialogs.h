#pragma once

// What the main window's buttons open: the export dialog, the delete confirmation, help and
// about, and the unattended picture of a window.
#include <windows.h>

namespace cardferry::ui {

class MainWindow;

void show_export_dialog(MainWindow& window);
void delete_selected(MainWindow& window);
void run_help(MainWindow& window);
HWND open_help_window(MainWindow& window);
void show_about(MainWindow& window);
// Takes the picture CARDFERRY_SHOT asks for instead of running the message loop, then
// destroys the main window.
void run_picture_mode(MainWindow& window);

}  // namespace cardferry::ui
