#pragma once

#include "ui/main_layout.h"

namespace cardferry::ui {

// A rectangle of the screen, in pixels: left and top inside, right and bottom just outside.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const ScreenRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};

// Where a window goes on a screen whose work area (the screen without the taskbar) is `work`:
// `wanted`, its outer rectangle, made no larger than the work area and moved into it, its
// centre kept where it can be. It is never made smaller than `least`, the window's smallest
// outer size: where even that does not fit, its top left corner stays in the work area, so that
// its title bar and the controls at its left can be reached, and the rest lies beyond the
// work area's right or bottom.
ScreenRect fit_into_work_area(const ScreenRect& wanted, const Size& least, const ScreenRect& work);

}  // namespace cardferry::ui
