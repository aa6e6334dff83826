#pragma once

namespace cardferry::ui {

// What asked the main window for an import.
enum class ImportTrigger {
    // A WM_COMMAND of the Import button's id; `from_import_button` says whether the button
    // itself sent it (a click, or Enter on the focused button).
    import_command,
    // An IDOK: the dialog keys' Enter, or anything else that sends the owner an IDOK.
    enter_command,
    // A double click on a row of the saves list.
    row_double_click,
};

// How the main window stood when the request arrived.
struct ImportCircumstances {
    bool window_enabled = false;  // nothing modal is over it (no dialog, picker or busy action)
    bool window_active = false;   // it is the active window of its thread
    // The Enter was one the main loop took from the active, enabled main window and handed
    // to the dialog keys itself.
    bool enter_from_main_loop = false;
    bool from_import_button = false;  // the command came from the Import button's own window
};

// The one rule of every import: a click of the Import button that the main window received
// while enabled and active, an Enter the main loop took from the active, enabled main window,
// or a double click on a row of the enabled window. Anything else (a dialog's IDOK sent to its
// owner, an edit's default-button command while a dialog or picker is up, a key that answered
// a dialog) imports nothing. Whether the import can be made at all is the buttons' rule.
bool import_may_start(ImportTrigger trigger, const ImportCircumstances& now);

}  // namespace cardferry::ui
