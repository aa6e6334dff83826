/*
 * Reads monitor and window rectangles from the system, converts them to ScreenRect for the placing
 * arithmetic, and applies the result to the window.
 */
#include "ui/win32/work_area.h"

namespace cardferry::ui {

namespace {

ScreenRect screen_rect(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
            static_cast<int>(r.bottom)};
}

}  // namespace

ScreenRect work_area_of(HWND window) {
    const HMONITOR monitor = window != nullptr
                                 ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) return screen_rect(info.rcWork);
    // Without an answer, the whole of the primary screen.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ScreenRect window_rect_of(HWND window) {
    // Zeroed, so that a failed GetWindowRect gives an empty rectangle at 0, 0 instead of stray
    // values.
    RECT r{};
    GetWindowRect(window, &r);
    return screen_rect(r);
}

void fit_into_its_work_area(HWND window, const Size& least) {
    const ScreenRect now = window_rect_of(window);
    const ScreenRect placed = fit_into_work_area(now, least, work_area_of(window));
    // A window whose rectangle would not change is left alone, so no needless move or repaint
    // follows.
    if (placed == now) return;
    SetWindowPos(window, nullptr, placed.left, placed.top, placed.width(), placed.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace cardferry::ui
