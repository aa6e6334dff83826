#pragma once

// The window classes the program registers, with its icon, the arrow cursor and the window's
// own background colour.
#include <windows.h>

namespace cardferry::ui {

// Registers the class, or finds it registered already (a second window of the process); false,
// with the system's error to be had from GetLastError, when it cannot be registered.
bool register_window_class(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

}  // namespace cardferry::ui
