#pragma once

// The help window, modal over the main window.
#include <windows.h>

namespace cardferry::ui {

class MainWindow;

// Makes and shows the help window centred on the main window, the focus on OK; null when it
// cannot be made. Picture mode pictures it so, without a loop of its own.
HWND open_help_window(MainWindow& window);

// The Help button: the help window with the main window disabled, until it is closed (OK,
// Enter, Esc, its close box) or a quit message arrives, which then goes on to the main loop.
void run_help(MainWindow& window);

}  // namespace cardferry::ui
