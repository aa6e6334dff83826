/*
 * Describes a window class to the system and counts one already registered as success.
 */
#include "ui/win32/window_class.h"

#include "ui/win32/handle_cast.h"
#include "ui/win32/icons.h"

namespace cardferry::ui {

bool register_window_class(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(program_icon_id));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system takes a colour index plus one in place of a brush, so that index 0 differs from
    // null.
    wc.hbrBackground = handle_from<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace cardferry::ui
