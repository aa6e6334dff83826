#include "ui/import_trigger.h"

namespace cardferry::ui {

bool import_may_start(ImportTrigger trigger, const ImportCircumstances& now) {
    // While something is modal over the window, whatever reaches it was meant for that.
    if (!now.window_enabled) return false;
    switch (trigger) {
        case ImportTrigger::import_command:
            return now.window_active && now.from_import_button;
        case ImportTrigger::enter_command:
            return now.window_active && now.enter_from_main_loop;
        case ImportTrigger::row_double_click:
            // A double click activates the window it lands on before it arrives.
            return true;
    }
    return false;
}

}  // namespace cardferry::ui
