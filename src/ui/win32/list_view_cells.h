#pragma once

// Text into the cells of a list view in report form, as the saves list and the dialog of the
// imported saves' names show it.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "os/wide_text_win32.h"
#include "ui/win32/handle_cast.h"

namespace cardferry::ui {

inline void set_cell(HWND list, int row, int column, const std::string& text) {
    std::wstring wide = wide_from_utf8(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), param_from(&item));
}

}  // namespace cardferry::ui
