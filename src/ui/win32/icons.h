#pragma once

// The pictures the windows show: the program's own icon and the system's stock icons, each
// made for the size the window's density asks.
#include <windows.h>

#include <shellapi.h>

#include "os/owned_win32.h"

namespace cardferry::ui {

// Icon group resource 1 of the program, size × size pixels.
constexpr int program_icon_id = 1;
OwnedIcon program_icon(HINSTANCE instance, int size);

// The system's small stock icon at `dpi` (the small icon size of that density); none when the
// system has no such icon, and the button shows its text alone.
OwnedIcon small_stock_icon(SHSTOCKICONID id, int dpi);

}  // namespace cardferry::ui
