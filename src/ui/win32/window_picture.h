#pragma once

// The unattended pictures of the program's windows that CARDFERRY_SHOT asks for.
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace cardferry::ui {

// Whether CARDFERRY_SHOT is set, and the path it names.
bool picture_requested();
std::wstring picture_path();

// Twenty rounds of dispatching every waiting message and sleeping 20 ms, so that a window
// shown or resized has painted before its picture is taken.
void pump_messages();

// Writes the window, frame and caption included, as an uncompressed 32-bit top-down BMP file.
// A path that cannot be written, or a disk that fills up, gives no file and no message.
void write_window_picture(HWND window, const std::wstring& path);

// The notification function of the task dialogs: in picture mode, the first dialog of the run
// is pictured on its third timer tick and then closed with Cancel.
HRESULT CALLBACK shot_timer_callback(HWND dialog, UINT notification, WPARAM wparam, LPARAM lparam,
                                     LONG_PTR data);

}  // namespace cardferry::ui
