#include "ui/win32/import_names_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "os/wide_text_win32.h"
#include "port/profile_name_rule.h"
#include "ui/access_keys.h"
#include "ui/scaling.h"
#include "ui/win32/handle_cast.h"
#include "ui/win32/list_view_cells.h"
#include "ui/win32/main_window.h"

namespace cardferry::ui {

namespace {

// Sizes at 96 dots per inch, scaled to the window's density.
constexpr int dialog_width = 920, dialog_height = 420, margin = 11, gap = 7, button_width = 100,
              button_height = 26, line_height = 20, text_height = 34;
constexpr int column_widths[] = {330, 150, 120, 270};

struct Dialog {
    ImportNames* names = nullptr;
    HFONT font = nullptr;
    int dpi = 96;
    HWND list = nullptr, text = nullptr, label = nullptr, field = nullptr, reason = nullptr,
         ok = nullptr, cancel = nullptr;
    bool filling = false;  // the field's text is being set by the dialog, not typed
};

Dialog* dialog_of(HWND dialog) {
    return handle_from<Dialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

int s(const Dialog& d, int n) {
    return scaled(n, d.dpi);
}

HWND add(HWND dialog, const Dialog& d, const wchar_t* window_class, const std::string& text,
         DWORD style, int id, DWORD ex_style = 0) {
    const HWND control = CreateWindowExW(ex_style, window_class, wide_from_utf8(text).c_str(),
                                         WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, dialog,
                                         handle_from<HMENU>(id), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, param_from(d.font), TRUE);
    return control;
}

int selected_row(const Dialog& d) {
    return static_cast<int>(
        SendMessageW(d.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Every row's name and check again (a name given twice refuses both rows), the reason beside
// the field, and Import all only while every name is accepted.
void show_checks(Dialog& d) {
    for (std::size_t i = 0; i < d.names->size(); ++i) {
        const ImportNames::Row& row = d.names->row(i);
        set_cell(d.list, static_cast<int>(i), 2, row.name);
        set_cell(d.list, static_cast<int>(i), 3, row.check);
    }
    const int row = selected_row(d);
    const std::string reason = row >= 0 && d.names->row(static_cast<std::size_t>(row)).refused
                                   ? d.names->row(static_cast<std::size_t>(row)).check
                                   : std::string();
    SetWindowTextW(d.reason, wide_from_utf8(reason).c_str());
    EnableWindow(d.ok, d.names->all_accepted() ? TRUE : FALSE);
}

// The field takes the selected row's name; a row a profile has already has none to change.
void show_selected(Dialog& d) {
    const int row = selected_row(d);
    const bool editable = row >= 0 && d.names->row(static_cast<std::size_t>(row)).editable;
    d.filling = true;
    SetWindowTextW(
        d.field,
        editable ? wide_from_utf8(d.names->row(static_cast<std::size_t>(row)).name).c_str() : L"");
    d.filling = false;
    EnableWindow(d.field, editable ? TRUE : FALSE);
    show_checks(d);
}

void lay_out(HWND dialog, Dialog& d) {
    RECT client{};
    GetClientRect(dialog, &client);
    const int width = client.right - 2 * s(d, margin);
    int top = s(d, margin);
    MoveWindow(d.text, s(d, margin), top, width, s(d, text_height), TRUE);
    top += s(d, text_height) + s(d, gap);
    const int bottom_rows = s(d, line_height) + s(d, gap) + s(d, button_height) + s(d, margin);
    const int list_height = client.bottom - top - bottom_rows - s(d, gap);
    MoveWindow(d.list, s(d, margin), top, width, list_height, TRUE);
    top += list_height + s(d, gap);
    const int label_width = s(d, 190), field_width = s(d, 160);
    MoveWindow(d.label, s(d, margin), top + s(d, 3), label_width, s(d, line_height), TRUE);
    MoveWindow(d.field, s(d, margin) + label_width, top, field_width, s(d, line_height) + s(d, 3),
               TRUE);
    const int reason_left = s(d, margin) + label_width + field_width + s(d, gap);
    MoveWindow(d.reason, reason_left, top + s(d, 3), client.right - reason_left - s(d, margin),
               s(d, line_height), TRUE);
    const int buttons_top = client.bottom - s(d, margin) - s(d, button_height);
    MoveWindow(d.cancel, client.right - s(d, margin) - s(d, button_width), buttons_top,
               s(d, button_width), s(d, button_height), TRUE);
    MoveWindow(d.ok, client.right - s(d, margin) - 2 * s(d, button_width) - s(d, gap), buttons_top,
               s(d, button_width), s(d, button_height), TRUE);
}

void fill(Dialog& d) {
    const char* headers[] = {column_save, column_from, column_name, column_check};
    for (int i = 0; i < 4; ++i) {
        std::wstring header = wide_from_utf8(tr(headers[i]));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = header.data();
        column.cx = s(d, column_widths[i]);
        SendMessageW(d.list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), param_from(&column));
    }
    for (std::size_t i = 0; i < d.names->size(); ++i) {
        const ImportNames::Row& row = d.names->row(i);
        std::wstring save = wide_from_utf8(row.save);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = save.data();
        const auto at =
            static_cast<int>(SendMessageW(d.list, LVM_INSERTITEMW, 0, param_from(&item)));
        set_cell(d.list, at, 1, row.from);
    }
    // The first save whose name can be changed is the one the field starts with.
    int first = 0;
    for (std::size_t i = 0; i < d.names->size(); ++i) {
        if (d.names->row(i).editable) {
            first = static_cast<int>(i);
            break;
        }
    }
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(d.list, LVM_SETITEMSTATE, static_cast<WPARAM>(first), param_from(&state));
    SendMessageW(d.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(first), FALSE);
}

void on_init(HWND dialog, Dialog& d) {
    SetWindowLongPtrW(dialog, DWLP_USER, param_from(&d));
    SetWindowTextW(dialog, wide_from_utf8(tr(import_names_title)).c_str());
    d.text =
        add(dialog, d, L"STATIC", tr(import_names_instruction), SS_NOPREFIX, import_names_text_id);
    d.list = add(dialog, d, WC_LISTVIEWW, "",
                 WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, import_names_list_id,
                 WS_EX_CLIENTEDGE);
    SendMessageW(d.list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    d.label = add(dialog, d, L"STATIC", keyed_text(import_names_label), 0, import_names_label_id);
    d.field =
        add(dialog, d, L"EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, import_names_field_id);
    // The game's limit: the field takes no more letters than a name may have.
    SendMessageW(d.field, EM_LIMITTEXT, profile_name_max_letters, 0);
    d.reason = add(dialog, d, L"STATIC", "", SS_NOPREFIX | SS_ENDELLIPSIS, import_names_reason_id);
    d.ok = add(dialog, d, L"BUTTON", keyed_text(import_all_button), WS_TABSTOP | BS_DEFPUSHBUTTON,
               IDOK);
    d.cancel = add(dialog, d, L"BUTTON", tr(en("Cancel")), WS_TABSTOP, IDCANCEL);
    // Enter presses Import all: the dialog learns its default button, made after the template.
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    fill(d);
    // The dialog's size at its density, centred on the main window.
    RECT owner{};
    GetWindowRect(GetWindow(dialog, GW_OWNER), &owner);
    RECT outer{0, 0, s(d, dialog_width), s(d, dialog_height)};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    SetWindowPos(dialog, nullptr, owner.left + (owner.right - owner.left - width) / 2,
                 owner.top + (owner.bottom - owner.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    lay_out(dialog, d);
    show_selected(d);
}

INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        on_init(dialog, structure_at<Dialog>(lparam));
        // The keyboard starts in the field of the first name, where the player types.
        SetFocus(dialog_of(dialog)->field);
        SendMessageW(dialog_of(dialog)->field, EM_SETSEL, 0, -1);
        return FALSE;
    }
    Dialog* d = dialog_of(dialog);
    if (d == nullptr) return FALSE;
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wparam);
            if (id == IDOK) {
                if (d->names->all_accepted()) EndDialog(dialog, 1);
                return TRUE;
            }
            if (id == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            if (id == import_names_field_id && HIWORD(wparam) == EN_CHANGE && !d->filling) {
                const int row = selected_row(*d);
                if (row >= 0)
                    d->names->set_name(static_cast<std::size_t>(row),
                                       utf8_from_wide(window_text(d->field)));
                show_checks(*d);
                return TRUE;
            }
            return FALSE;
        }
        case WM_NOTIFY: {
            NMHDR& header = structure_at<NMHDR>(lparam);
            if (header.hwndFrom == d->list && header.code == LVN_ITEMCHANGED) {
                const NMLISTVIEW& change = notification_at<NMLISTVIEW>(header);
                if ((change.uNewState & LVIS_SELECTED) != 0) show_selected(*d);
            }
            return FALSE;
        }
        case WM_CTLCOLORSTATIC:
            // A refused name's reason in red, as the main window's warnings.
            if (handle_from<HWND>(lparam) == d->reason) {
                const HDC dc = handle_from<HDC>(wparam);
                SetTextColor(dc, RGB(196, 43, 28));
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                return static_cast<INT_PTR>(param_from(GetSysColorBrush(COLOR_BTNFACE)));
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

bool ask_import_names(HWND owner, HFONT font, int dpi, ImportNames& names) {
    // A dialog template of no controls: the dialog makes its own in WM_INITDIALOG, in the main
    // window's font and density. DLGTEMPLATE, then no menu, the system's dialog class and an
    // empty title (the dialog sets its own), each a WORD, DWORD-aligned as the template must be.
    std::vector<DWORD> memory(16, 0);
    auto* form = reinterpret_cast<DLGTEMPLATE*>(memory.data());
    form->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    form->cx = 100;
    form->cy = 100;
    Dialog d;
    d.names = &names;
    d.font = font;
    d.dpi = dpi;
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form, owner, procedure, param_from(&d));
    return result == 1;
}

}  // namespace cardferry::ui
