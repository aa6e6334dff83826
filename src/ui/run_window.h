#pragma once

#include "ui/window_start.h"

namespace cardferry::ui {

// The window front end (Windows only): makes the main window for the command line, runs it
// until it is closed and returns the exit code.
int run_window(const WindowStart& line);

}  // namespace cardferry::ui
