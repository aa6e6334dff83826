#pragma once

// What every task dialog of the window does beside what it shows.
#include <windows.h>

#include <commctrl.h>

namespace cardferry::ui {

// Gives a task dialog that allows cancelling (TDF_ALLOW_DIALOG_CANCELLATION) the window's
// notification function: Esc closes the dialog, as it does on Windows, also where wine's task
// dialog leaves Esc out (a dialog without a Cancel button: About, Earlier copies); the dialog
// is moved into the work area of its screen when it opens, wherever its owner lies; and in
// picture mode it is pictured (shot_timer_callback), for which it gets the timer.
void give_dialog_callback(TASKDIALOGCONFIG& config);

}  // namespace cardferry::ui
