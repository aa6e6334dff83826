#pragma once

// The screen's work area (the screen without the taskbar) that a window lies on, and a
// window's rectangle in the portable form the placing of windows takes.
#include <windows.h>

#include "ui/window_place.h"

namespace cardferry::ui {

// The work area of the screen a window is on (the nearest one); of the primary screen for
// a window not made yet (null).
ScreenRect work_area_of(HWND window);

ScreenRect window_rect_of(HWND window);

// Moves a window that is made into its screen's work area (fit_into_work_area), giving it the
// rectangle that takes; `least` is its smallest outer size, its present size where it has no
// other.
void fit_into_its_work_area(HWND window, const Size& least);

}  // namespace cardferry::ui
