// A plain owner window that stands in for the program's main window in the dialog tests: it
// has the saves list, the profiles list and the status line the dialogs work with.
#include "window/stand_in_main_window_win32.h"

#include <commctrl.h>

#include <deque>

#include "actions/scan.h"
#include "os/wide_text_win32.h"
#include "port/profiles.h"

namespace cardferry::ui {

namespace {

struct StandIn {
    HWND window = nullptr;
    HWND saves = nullptr;
    HWND profiles = nullptr;
    HWND status = nullptr;
    HFONT font = nullptr;
    int dpi = 96;
    StatusKind kind = StatusKind::plain;
    WindowState state;
    // One entry for each picker call to come, used from the front; an entry that is itself empty
    // plays a cancelled picker.
    std::deque<std::vector<std::filesystem::path>> picks;
    std::wstring pick_title;
};

StandIn stand_in;
MainWindow the_window;

LRESULT CALLBACK stand_in_procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

}  // namespace

HWND MainWindow::hwnd() const {
    return stand_in.window;
}
HINSTANCE MainWindow::instance() const {
    return GetModuleHandleW(nullptr);
}
int MainWindow::dpi() const {
    return stand_in.dpi;
}
// MulDiv rounds to the nearest whole number. With the dpi at 96, as a fresh StandIn has it, n
// comes back unchanged; at 144, 10 would give 15.
int MainWindow::scaled(int n) const {
    return MulDiv(n, stand_in.dpi, 96);
}
HFONT MainWindow::normal_font() const {
    return stand_in.font;
}
HFONT MainWindow::title_font() const {
    return stand_in.font;
}
HFONT MainWindow::subtitle_font() const {
    return stand_in.font;
}
HWND MainWindow::saves_list() const {
    return stand_in.saves;
}
HWND MainWindow::profiles_list() const {
    return stand_in.profiles;
}
WindowState& MainWindow::state() {
    return stand_in.state;
}

// The kind is kept beside the control because a static control holds only the text.
void MainWindow::show_status(const std::string& text, StatusKind kind) {
    stand_in.kind = kind;
    SetWindowTextW(stand_in.status, wide_from_utf8(text).c_str());
}

// Scans first, then rebuilds the rows from the result, since the rows carry indexes into the new
// found list. The old selection goes with the old rows, and the closing status call replaces
// whatever a dialog showed before.
void MainWindow::refresh_saves() {
    stand_in.state.scan = scan_sources(stand_in.state.added);
    ListView_DeleteAllItems(stand_in.saves);
    for (std::size_t i = 0; i < stand_in.state.scan.found.size(); ++i) {
        // A named string, because the item only points at its characters and they must live until
        // the insert message returns.
        const std::wstring title = wide_from_utf8(stand_in.state.scan.found[i].title);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(title.c_str());
        // The index into scan.found travels with the row; selected_found_index reads it back.
        item.lParam = static_cast<LPARAM>(i);
        SendMessageW(stand_in.saves, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    show_status("refreshed", StatusKind::plain);
}

void MainWindow::refill_profile_list() {
    SendMessageW(stand_in.profiles, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : list_profiles(saves_folder(stand_in.state.game))) {
        // The converted name is a temporary that lives until SendMessageW returns. The box has no
        // sort style, so the profiles stay in the order list_profiles gave them.
        SendMessageW(stand_in.profiles, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide_from_utf8(name).c_str()));
    }
}

// Gives an index into scan.found, taken from the row's lParam, or -1 when no row is selected.
int MainWindow::selected_found_index() const {
    const int row = static_cast<int>(ListView_GetNextItem(stand_in.saves, -1, LVNI_SELECTED));
    if (row < 0) return -1;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(stand_in.saves, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<int>(item.lParam);
}

// Records the title even when no answer is queued, so a test can check it either way. The two
// flags are ignored, and an empty queue answers as a cancelled picker does.
std::vector<std::filesystem::path> MainWindow::pick_paths(bool, bool, const std::wstring& title) {
    stand_in.pick_title = title;
    if (stand_in.picks.empty()) return {};
    // Copied out before pop_front, which destroys the queued entry.
    auto answer = stand_in.picks.front();
    stand_in.picks.pop_front();
    return answer;
}

}  // namespace cardferry::ui

namespace cardferry::test {

using ui::stand_in;

ui::MainWindow& open_main_window(const std::filesystem::path& game,
                                 const std::vector<std::filesystem::path>& sources) {
    // A window class is registered once for the process and outlives each window, so later calls
    // skip it.
    static bool registered = false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ui::stand_in_procedure;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"CardferryTestOwner";
        RegisterClassW(&wc);
        registered = true;
    }
    // Drops everything the last test left, such as unused picker answers, the title and the scan.
    // It also forgets the old window and font handles, so close_main_window has to come before the
    // next open.
    stand_in = ui::StandIn{};
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    stand_in.font = CreateFontIndirectW(&metrics.lfMessageFont);
    stand_in.window = CreateWindowExW(0, L"CardferryTestOwner", L"Cardferry",
                                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100, 876, 619,
                                      nullptr, nullptr, instance, nullptr);
    stand_in.saves = CreateWindowExW(
        0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
        10, 10, 400, 300, stand_in.window, nullptr, instance, nullptr);
    stand_in.profiles = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 420,
                                        10, 200, 300, stand_in.window, nullptr, instance, nullptr);
    stand_in.status = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 320, 800, 20,
                                      stand_in.window, nullptr, instance, nullptr);
    // Set before the two fills below: refresh_saves scans the added sources and
    // refill_profile_list reads the game folder.
    stand_in.state.game = game;
    stand_in.state.added = sources;
    ShowWindow(stand_in.window, SW_SHOW);
    UpdateWindow(stand_in.window);
    ui::the_window.refresh_saves();
    ui::the_window.refill_profile_list();
    return ui::the_window;
}

// Destroying the owner destroys its three child controls too. The messages still waiting on the
// thread are then run off, so that the next test starts with an empty queue.
void close_main_window() {
    DestroyWindow(stand_in.window);
    DeleteObject(stand_in.font);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

void answer_next_pick(const std::vector<std::filesystem::path>& paths) {
    stand_in.picks.push_back(paths);
}
std::wstring last_pick_title() {
    return stand_in.pick_title;
}

std::string status_text() {
    wchar_t text[1024] = {};
    GetWindowTextW(stand_in.status, text, 1024);
    return utf8_from_wide(text);
}
StatusKind status_kind() {
    return stand_in.kind;
}

// Uses the index into scan.found as the row number, which holds because refresh_saves inserts in
// that order into an unsorted list.
bool select_save(const std::string& folder, const std::filesystem::path& source) {
    const auto& found = stand_in.state.scan.found;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].folder == folder && found[i].path == source) {
            ListView_SetItemState(stand_in.saves, static_cast<int>(i), LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            return true;
        }
    }
    return false;
}

bool select_profile(const std::string& name) {
    const LRESULT at = SendMessageW(stand_in.profiles, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(wide_from_utf8(name).c_str()));
    // A name not found must stop here: LB_ERR is -1, and LB_SETCURSEL with -1 would clear the
    // selection.
    return at != LB_ERR && SendMessageW(stand_in.profiles, LB_SETCURSEL, at, 0) != LB_ERR;
}

int save_row_count() {
    return ListView_GetItemCount(stand_in.saves);
}

}  // namespace cardferry::test
