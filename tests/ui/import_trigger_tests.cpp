// The one rule of what may start an import from the main window.
#include <gtest/gtest.h>

#include "ui/import_trigger.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

// Checks import_may_start against a table pairing a trigger and the window's state with the
// verdict expected. Each row builds its state through at(), and one loop runs them all. The rows
// expect a button command to need an enabled, active window and the Import button as its source,
// and an Enter to need the same window state and the main loop as its source. A double click is
// also accepted while the window is inactive, but not while it is disabled.
struct TriggerCase {
    const char* what;
    ImportTrigger trigger;
    ImportCircumstances now;
    bool imports;
};

// enabled, active, Enter from the main loop, from the Import button
constexpr ImportCircumstances at(bool enabled, bool active, bool from_loop, bool from_button) {
    // Set by field name, so the order of the fields in ImportCircumstances cannot swap two flags
    // unnoticed.
    ImportCircumstances now;
    now.window_enabled = enabled;
    now.window_active = active;
    now.enter_from_main_loop = from_loop;
    now.from_import_button = from_button;
    return now;
}

TEST(ImportTrigger, OnlyTheUsersOwnClickEnterOrDoubleClickImports) {
    using T = ImportTrigger;
    // For the button command and the Enter, some rows differ from an accepted one in a single
    // flag: (true, true, true, false) imports as an Enter, while (false, true, true, false) does
    // not. Keep such rows when editing, as they show that each condition counts by itself.
    const TriggerCase cases[] = {
        {"a click of the Import button", T::import_command, at(true, true, false, true), true},
        {"Enter on the focused Import button", T::import_command, at(true, true, true, true), true},
        {"the button's command while a dialog is up", T::import_command,
         at(false, false, false, true), false},
        {"the button's command while a dialog is up and the window still the active one",
         T::import_command, at(false, true, false, true), false},
        {"the button's command while another window is active", T::import_command,
         at(true, false, false, true), false},
        {"the Import id from another control (an edit's default-button command)", T::import_command,
         at(true, true, false, false), false},
        {"the Enter the main loop took", T::enter_command, at(true, true, true, false), true},
        {"an IDOK a dialog sent its owner", T::enter_command, at(true, true, false, false), false},
        {"an IDOK while a picker is up", T::enter_command, at(false, false, false, false), false},
        {"an Enter from the loop while the window is disabled", T::enter_command,
         at(false, true, true, false), false},
        {"an Enter from the loop while another window is active", T::enter_command,
         at(true, false, true, false), false},
        {"a double click on a row", T::row_double_click, at(true, true, false, false), true},
        {"a double click that activates the window", T::row_double_click,
         at(true, false, false, false), true},
        {"a double click while a dialog is up", T::row_double_click, at(false, false, false, false),
         false},
    };
    // EXPECT_EQ lets the later rows run after a mismatch, and the text in what tells which row
    // failed.
    for (const TriggerCase& c : cases)
        EXPECT_EQ(import_may_start(c.trigger, c.now), c.imports) << c.what;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
