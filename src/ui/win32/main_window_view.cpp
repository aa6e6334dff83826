// The main window's controls and dialogs as its logic sees them: rows, profiles, texts,
// buttons, the busy window, the pickers and the questions.
#include "os/wide_text_win32.h"
#include "ui/access_keys.h"
#include "ui/win32/choice_dialog.h"
#include "ui/win32/copies_dialog.h"
#include "ui/win32/export_dialog.h"
#include "ui/win32/export_many_dialog.h"
#include "ui/win32/handle_cast.h"
#include "ui/win32/import_names_dialog.h"
#include "ui/win32/list_view_cells.h"
#include "ui/win32/main_window.h"
#include "ui/win32/pickers.h"
#include "ui/win32/question_dialog.h"
#include "ui/win32/save_dialog.h"

namespace cardferry::ui {

// The kind is stored before the text is set, so painting that the new text sets off already finds
// the new kind. readers_ is an optional, and while it is empty the status still changes, with no
// one told of it.
void MainWindow::show_status(const std::string& text, StatusKind kind) {
    status_kind_ = kind;
    SetWindowTextW(control(MainControl::status), wide_from_utf8(text).c_str());
    // Asked for separately, because the kind can change while the text stays the same, and the
    // line must be drawn again then too.
    InvalidateRect(control(MainControl::status), nullptr, TRUE);
    if (readers_) readers_->status_changed();
}

// Gives the found index that fill_saves put in the row's lParam, not the row's place in the list.
// If rows 0, 1 and 2 carry 4, 7 and 2 and row 1 is selected, the result is 7. With several rows
// selected the topmost counts; with none it is -1.
int MainWindow::selected_found_index() const {
    const auto row = static_cast<int>(SendMessageW(
        control(MainControl::saves_list), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) return -1;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageW(control(MainControl::saves_list), LVM_GETITEMW, 0, param_from(&item)))
        return -1;
    return static_cast<int>(item.lParam);
}

// Each search starts after the row it is given, so -1 starts at the top and the walk always moves
// down. With rows carrying 4, 7 and 2, and rows 0 and 2 selected, row goes 0, 2, -1 and the result
// is {4, 2}: list order, not the order of clicking.
std::vector<int> MainWindow::selected_found_indexes() const {
    const HWND list = control(MainControl::saves_list);
    std::vector<int> indexes;
    auto row = static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    while (row >= 0) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (SendMessageW(list, LVM_GETITEMW, 0, param_from(&item)))
            indexes.push_back(static_cast<int>(item.lParam));
        row = static_cast<int>(
            SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED));
    }
    return indexes;
}

// Replaces the selection rather than adding to it: an empty vector leaves no row selected. An
// index that no row carries is skipped, so the focus and the scrolling go to the first index that
// is found, which need not be the first one given.
void MainWindow::select_saves(const std::vector<int>& found_indexes) {
    const HWND list = control(MainControl::saves_list);
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    // Item -1 stands for every row. The mask names only the selected bit and the state is zero, so
    // that bit is cleared while the focused row stays as it was.
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), param_from(&none));
    bool first = true;
    for (int found_index : found_indexes) {
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = found_index;
        const auto row = static_cast<int>(
            SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), param_from(&find)));
        if (row < 0) continue;
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | (first ? LVIS_FOCUSED : 0u);
        state.state = state.stateMask;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), param_from(&state));
        if (first) SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        first = false;
    }
}

// One message changes all the rows. The focused bit is not in the mask, so the keyboard's place in
// the list does not move.
void MainWindow::select_every_row() {
    LVITEMW all{};
    all.stateMask = LVIS_SELECTED;
    all.state = LVIS_SELECTED;
    SendMessageW(control(MainControl::saves_list), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 param_from(&all));
}

void MainWindow::set_import_text(const std::string& text) {
    const HWND button = control(MainControl::import_button);
    // The comparison below needs the text in the form the button holds, with its access key worked
    // in; the bare text could differ from it every time.
    const std::wstring wide =
        wide_from_utf8(marked_or_keyed(text, main_control(MainControl::import_button).text.key));
    // Set only when it changes: every change of the selection asks, and a button set to its own
    // text flickers.
    if (window_text(button) != wide) SetWindowTextW(button, wide.c_str());
}

// The ui:: is needed: inside the class the plain name finds this member, which hides the free
// function of the same name. The other dialog calls written with ui:: need it for the same reason.
bool MainWindow::ask_import_names(ImportNames& names) {
    return ui::ask_import_names(hwnd(), normal_font(), dpi(), names);
}

// The old selection is cleared even when no row carries found_index, so a failed search leaves
// nothing selected rather than a row that was not asked for.
void MainWindow::select_save(int found_index) {
    const HWND list = control(MainControl::saves_list);
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = found_index;
    const auto row = static_cast<int>(
        SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), param_from(&find)));
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), param_from(&none));
    if (row < 0) return;
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), param_from(&state));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void MainWindow::show_game_folder(const std::string& text) {
    SetWindowTextW(control(MainControl::folder_field), wide_from_utf8(text).c_str());
}

// Each row carries its found_index in lParam, which is how the selection methods get from a row
// back to a save. The old rows go first, and their selection with them; without select_first
// nothing is selected afterwards.
void MainWindow::fill_saves(const std::vector<SaveRow>& rows, bool select_first) {
    const HWND list = control(MainControl::saves_list);
    // The list is filled as a whole: it is drawn once, after the last row, not after each.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // Tells the list how many rows are coming, so that it can make room once instead of growing at
    // each insertion.
    SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
    // Filled before the rows go in, so a reading is already there for a row as soon as the list
    // has it.
    row_readings_.clear();
    for (const SaveRow& row : rows)
        row_readings_.push_back(wide_from_utf8(row_reading(row)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SaveRow& row = rows[i];
        std::wstring title = wide_from_utf8(row.save);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = title.data();
        item.lParam = row.found_index;
        // The cells are set at the place the list reports for the new row, not at the i that was
        // asked for.
        const auto at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, param_from(&item)));
        set_cell(list, at, 1, row.saved);
        set_cell(list, at, 2, row.state);
        set_cell(list, at, 3, row.from);
    }
    // The columns' widths follow the texts they now hold.
    measure_columns();
    // A minimised window has no useful client width to fit to. The measured needs are kept either
    // way, for a later layout.
    if (!IsIconic(hwnd())) fit_columns();
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning redrawing on again does not by itself paint what changed while it was off.
    InvalidateRect(list, nullptr, TRUE);
    if (select_first && !rows.empty()) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, 0, param_from(&state));
        SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    }
}

// Emptying the list box drops its selection too, so no profile is selected afterwards.
void MainWindow::fill_profiles(const std::vector<std::string>& names) {
    SendMessageW(control(MainControl::profiles_list), LB_RESETCONTENT, 0, 0);
    for (const std::string& name : names)
        SendMessageW(control(MainControl::profiles_list), LB_ADDSTRING, 0,
                     param_from(wide_from_utf8(name).c_str()));
}

namespace {

// The length leaves out the closing null, hence the one extra character: a name of 3 gets a buffer
// of 4, and the resize cuts it back to the 3 copied. LB_ERR is negative, so it is checked before
// each cast to an unsigned size.
std::optional<std::string> profile_text(HWND list, LRESULT index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got =
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), param_from(text.data()));
    if (got == LB_ERR) return std::nullopt;
    text.resize(static_cast<std::size_t>(got));
    return utf8_from_wide(text);
}

// The places of the selected entries, in the list's order (Ctrl and Shift select several).
std::vector<int> selected_places(HWND list) {
    // A list box that allows only one selection answers LB_ERR here, which gives the same empty
    // result as no selection.
    const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
    if (count == LB_ERR || count <= 0) return {};
    std::vector<int> places(static_cast<std::size_t>(count));
    const LRESULT got =
        SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count), param_from(places.data()));
    if (got == LB_ERR) return {};
    places.resize(static_cast<std::size_t>(got));
    return places;
}

}  // namespace

// Only a single selected entry counts: none, or two and more, give nullopt. selected_profiles is
// the one to ask about several.
std::optional<std::string> MainWindow::selected_profile() const {
    const HWND list = control(MainControl::profiles_list);
    const std::vector<int> places = selected_places(list);
    if (places.size() != 1) return std::nullopt;
    return profile_text(list, places.front());
}

// An entry whose text cannot be read is left out, so the result may be shorter than the selection.
std::vector<std::string> MainWindow::selected_profiles() const {
    const HWND list = control(MainControl::profiles_list);
    std::vector<std::string> names;
    for (int place : selected_places(list)) {
        if (std::optional<std::string> name = profile_text(list, place))
            names.push_back(std::move(*name));
    }
    return names;
}

// Written only on a change, as in set_import_text, and with the export button's own key.
void MainWindow::set_export_text(const std::string& text) {
    const HWND button = control(MainControl::export_button);
    const std::wstring wide =
        wide_from_utf8(marked_or_keyed(text, main_control(MainControl::export_button).text.key));
    if (window_text(button) != wide) SetWindowTextW(button, wide.c_str());
}

std::optional<ExportManyChoice> MainWindow::ask_export_many(std::size_t profiles, int disc) {
    return ui::ask_export_many(hwnd(), instance_, profiles, disc);
}

// The whole entry must match, though the list box ignores case. The selection is not touched, and
// without a match the list stays where it is. Near the end of the list the entry may come to rest
// below the top.
void MainWindow::scroll_profile_to_top(const std::string& name) {
    const LRESULT at =
        SendMessageW(control(MainControl::profiles_list), LB_FINDSTRINGEXACT,
                     static_cast<WPARAM>(-1), param_from(wide_from_utf8(name).c_str()));
    if (at != LB_ERR)
        SendMessageW(control(MainControl::profiles_list), LB_SETTOPINDEX, static_cast<WPARAM>(at),
                     0);
}

std::string MainWindow::name_text() const {
    return utf8_from_wide(window_text(control(MainControl::name_field)));
}

void MainWindow::set_name_text(const std::string& text) {
    SetWindowTextW(control(MainControl::name_field), wide_from_utf8(text).c_str());
}

void MainWindow::focus_name_field() {
    SetFocus(control(MainControl::name_field));
}

void MainWindow::set_delete_enabled(bool enabled) {
    EnableWindow(control(MainControl::delete_button), enabled ? TRUE : FALSE);
}

void MainWindow::set_import_enabled(bool enabled) {
    EnableWindow(control(MainControl::import_button), enabled ? TRUE : FALSE);
}

void MainWindow::set_export_enabled(bool enabled) {
    EnableWindow(control(MainControl::export_button), enabled ? TRUE : FALSE);
}

std::optional<CopiesAnswer> MainWindow::ask_copies(const CopiesRequest& request) {
    return ui::ask_copies(hwnd(), request);
}

void MainWindow::show_in_folder(const std::filesystem::path& item) {
    ui::show_in_folder(item);
}

void MainWindow::show_undo(bool shown) {
    const HWND undo = control(MainControl::undo);
    // The keyboard does not stay on a button that goes: it goes back to the saves list.
    if (!shown && GetFocus() == undo) SetFocus(control(MainControl::saves_list));
    ShowWindow(undo, shown ? SW_SHOW : SW_HIDE);
}

// Calls do not nest: a second one before end_busy would keep the wait cursor as the one to put
// back.
void MainWindow::begin_busy() {
    busy_ = true;
    // The start's scan runs before the window is shown: nothing can be used then, and the
    // system's disabling and enabling of a window not on the screen is time for nothing.
    disabled_for_busy_ = IsWindowVisible(hwnd()) != FALSE;
    if (!disabled_for_busy_) return;
    // Noted now, because by end_busy the activation may have moved, and only a window that had it
    // should take it back.
    active_before_busy_ = GetActiveWindow() == hwnd();
    EnableWindow(hwnd(), FALSE);
    cursor_before_busy_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

// Goes by what begin_busy did, not by whether the window is visible now: work begun before the
// window was shown has no cursor or enabling to undo, even if the window has appeared since.
void MainWindow::end_busy() {
    busy_ = false;
    if (!disabled_for_busy_) return;
    SetCursor(cursor_before_busy_);
    // Enabled before it is activated below, so that the window can take keyboard input when the
    // activation returns.
    EnableWindow(hwnd(), TRUE);
    // A question the system showed meanwhile went while the window was still disabled, and the
    // system gave the activation elsewhere: it comes back to the window the user was using.
    if (active_before_busy_ && GetActiveWindow() != hwnd()) SetActiveWindow(hwnd());
}

std::vector<std::filesystem::path> MainWindow::pick(const PickRequest& request) {
    return pick_paths(hwnd(), request);
}

std::optional<ExportChoice> MainWindow::ask_export_target(const std::string& profile, int disc) {
    return ui::ask_export_target(hwnd(), instance_, profile, disc);
}

// The main window owns the question, as it does the other dialogs here that are given hwnd().
bool MainWindow::ask(const Question& question) {
    return ask_question(hwnd(), question);
}

std::optional<std::size_t> MainWindow::ask_choice(const ChoiceRequest& request) {
    return ui::ask_choice(hwnd(), request);
}

std::optional<SaveFileAnswer> MainWindow::ask_save_file(const SaveFileRequest& request) {
    return ui::ask_save_file(hwnd(), request);
}

}  // namespace cardferry::ui
