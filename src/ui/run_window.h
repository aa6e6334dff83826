#pragma once

#include "app/command_line.h"

namespace cardferry::ui {

// The window front end (Windows only): makes the main window for the command line, runs it
// until it is closed and returns the exit code.
int run_window(const CommandLine& line);

}  // namespace cardferry::ui
