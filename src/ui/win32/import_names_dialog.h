#pragma once

// The dialog of an import of several saves at once: a row for each save with the name its new
// profile gets, the name of the selected row changed in the field below the rows and checked as
// it is typed, the reason in the row and beside the field; Import all and Cancel.
#include <windows.h>

#include "ui/import_names.h"

namespace cardferry::ui {

// Shows the dialog over `owner` in its font and density, the names changed in `names` as the
// user types them. True when Import all was pressed; false for Cancel, Esc, the close box or a
// dialog that cannot be shown.
bool ask_import_names(HWND owner, HFONT font, int dpi, ImportNames& names);

// The ids of its controls, for the tools and tests that drive it.
enum ImportNamesId : int {
    import_names_list_id = 301,
    import_names_field_id = 302,
    import_names_reason_id = 303,
    import_names_label_id = 304,
    import_names_text_id = 305,
};

}  // namespace cardferry::ui
