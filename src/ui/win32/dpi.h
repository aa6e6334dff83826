#pragma once

// The system's answers for a given screen density. Windows 10 has per-monitor calls (the
// ...ForDpi family); older systems answer for the system's density only. The newer calls are
// looked up when the program runs, with the plain ones as the fallback.
#include <windows.h>

namespace cardferry::ui {

// The density of the screen the window is on (the system's where the system cannot say).
int dpi_of_window(HWND window);
// The system's density, for a window not made yet.
int system_dpi();

// The outer size of a window whose client area is `width` × `height`, at `dpi`.
SIZE outer_size_for_dpi(int width, int height, DWORD style, DWORD ex_style, int dpi);

// A system metric (SM_CXVSCROLL, SM_CXSMICON, ...) at `dpi`.
int system_metric_for_dpi(int index, int dpi);

// The system's message font, made for `dpi`.
LOGFONTW message_font_for_dpi(int dpi);

}  // namespace cardferry::ui
