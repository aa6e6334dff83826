#pragma once

// The About box: the program's name and version.
namespace cardferry::ui {

class MainWindow;

// Shows the About task dialog over the main window and returns when it is closed.
void show_about(MainWindow& window);

}  // namespace cardferry::ui
