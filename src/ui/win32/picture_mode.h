#pragma once

// Picture mode: the window CARDFERRY_SHOT_OF asks for is shown, pictured and closed.
namespace cardferry::ui {

class MainWindow;

// Takes the picture CARDFERRY_SHOT asks for instead of running the message loop, then
// destroys the main window.
void run_picture_mode(MainWindow& window);

}  // namespace cardferry::ui
