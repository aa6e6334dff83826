#include "ui/win32/task_dialog_callback.h"

#include "ui/win32/window_picture.h"
#include "ui/win32/work_area.h"

namespace cardferry::ui {

namespace {

constexpr UINT_PTR escape_subclass_id = 1;

// The keys of a dialog turn Esc into the command IDCANCEL. wine's task dialog acts on it only
// when it shows a button of that id; closing the dialog as its close box does ends it with
// IDCANCEL, as the system's own task dialog ends on Esc.
LRESULT CALLBACK escape_closes(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                               DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL &&
        GetDlgItem(dialog, IDCANCEL) == nullptr) {
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, escape_closes, id);
    return DefSubclassProc(dialog, message, wparam, lparam);
}

HRESULT CALLBACK dialog_callback(HWND dialog, UINT notification, WPARAM wparam, LPARAM lparam,
                                 LONG_PTR data) {
    if (notification == TDN_CREATED) {
        SetWindowSubclass(dialog, escape_closes, escape_subclass_id, 0);
        // A dialog keeps its size: it is only moved.
        const ScreenRect now = window_rect_of(dialog);
        fit_into_its_work_area(dialog, {now.width(), now.height()});
    }
    return shot_timer_callback(dialog, notification, wparam, lparam, data);
}

}  // namespace

void give_dialog_callback(TASKDIALOGCONFIG& config) {
    config.pfCallback = dialog_callback;
    if (picture_requested()) config.dwFlags |= TDF_CALLBACK_TIMER;
}

}  // namespace cardferry::ui
