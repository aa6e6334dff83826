// The main window's controls as its logic sees them: rows, profiles, texts, buttons, cursor.
#include "ui/win32/main_window.h"

#include "os/wide_text_win32.h"
#include "ui/win32/pickers.h"

namespace cardferry::ui {

namespace {

void set_cell(HWND list, int row, int column, const std::string& text) {
    std::wstring wide = wide_from_utf8(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void MainWindow::show_status(const std::string& text, StatusKind kind) {
    status_kind_ = kind;
    SetWindowTextW(controls_.status, wide_from_utf8(text).c_str());
    InvalidateRect(controls_.status, nullptr, TRUE);
}

int MainWindow::selected_found_index() const {
    const auto row = static_cast<int>(SendMessageW(controls_.saves_list, LVM_GETNEXTITEM,
                                                   static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) return -1;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageW(controls_.saves_list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return -1;
    return static_cast<int>(item.lParam);
}

std::vector<std::filesystem::path> MainWindow::pick_paths(bool folders, bool many,
                                                          const std::wstring& title) {
    return pick_paths_over(hwnd_, folders, many, title);
}

void MainWindow::show_game_folder(const std::string& text) {
    SetWindowTextW(controls_.folder_field, wide_from_utf8(text).c_str());
}

void MainWindow::fill_saves(const std::vector<SaveRow>& rows, bool select_first) {
    const HWND list = controls_.saves_list;
    // The list is filled as a whole: it is drawn once, after the last row, not after each.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SaveRow& row = rows[i];
        std::wstring title = wide_from_utf8(row.save);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = title.data();
        item.lParam = row.found_index;
        const auto at = static_cast<int>(
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        set_cell(list, at, 1, row.saved);
        set_cell(list, at, 2, row.state);
        set_cell(list, at, 3, row.from);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (select_first && !rows.empty()) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
        SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    }
}

void MainWindow::fill_profiles(const std::vector<std::string>& names) {
    SendMessageW(controls_.profiles_list, LB_RESETCONTENT, 0, 0);
    EnableWindow(controls_.export_button, FALSE);
    for (const std::string& name : names)
        SendMessageW(controls_.profiles_list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide_from_utf8(name).c_str()));
}

bool MainWindow::profile_selected() const {
    return SendMessageW(controls_.profiles_list, LB_GETCURSEL, 0, 0) != LB_ERR;
}

void MainWindow::scroll_profile_to_top(const std::string& name) {
    const LRESULT at =
        SendMessageW(controls_.profiles_list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(wide_from_utf8(name).c_str()));
    if (at != LB_ERR)
        SendMessageW(controls_.profiles_list, LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
}

std::string MainWindow::name_text() const {
    return utf8_from_wide(window_text(controls_.name_field));
}

void MainWindow::set_name_text(const std::string& text) {
    SetWindowTextW(controls_.name_field, wide_from_utf8(text).c_str());
}

void MainWindow::focus_name_field() {
    SetFocus(controls_.name_field);
}

void MainWindow::set_delete_enabled(bool enabled) {
    EnableWindow(controls_.delete_button, enabled ? TRUE : FALSE);
}

void MainWindow::set_import_enabled(bool enabled) {
    EnableWindow(controls_.import_button, enabled ? TRUE : FALSE);
}

void MainWindow::set_export_enabled(bool enabled) {
    EnableWindow(controls_.export_button, enabled ? TRUE : FALSE);
}

void MainWindow::begin_wait() {
    cursor_before_wait_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void MainWindow::end_wait() {
    SetCursor(cursor_before_wait_);
}

std::vector<std::filesystem::path> MainWindow::pick(bool folders, bool many,
                                                    const std::string& title) {
    return pick_paths(folders, many, wide_from_utf8(title));
}

}  // namespace cardferry::ui
