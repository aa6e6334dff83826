/*
 * Plays a user at the real main window: input is posted or sent as window messages, and the
 * results are read back from the controls themselves. Most input methods post their messages and
 * then call pump, which runs them through the window's dialog keys and the usual dispatch, so the
 * effects are in place when the method returns. The key methods also set the thread's key state
 * around the pump, since a posted key message does not change it. All of this has to happen on the
 * thread that made the window, because focus, key state and message queue belong to that thread.
 */
#include "window/window_driver.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cctype>
#include <cstring>

#include "os/wide_text_win32.h"

namespace cardferry::test {

WindowDriver::WindowDriver(const ui::WindowStart& line)
    : window_(std::make_unique<ui::MainWindow>(GetModuleHandleW(nullptr))) {
    window_->start(line);
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
    SetForegroundWindow(hwnd());
    pump();
}

// The window goes first and the pump after it, so that messages left by its closing do not reach
// the next test's window. A null window_ is why pump checks the pointer before it offers a
// message.
WindowDriver::~WindowDriver() {
    window_.reset();
    pump();
}

// Steps through the siblings from the first child: child(2) takes two steps. Gives null when there
// are fewer controls than that.
HWND WindowDriver::child(int n) const {
    HWND c = GetWindow(hwnd(), GW_CHILD);
    for (int i = 0; i < n && c != nullptr; ++i)
        c = GetWindow(c, GW_HWNDNEXT);
    return c;
}

void WindowDriver::pump() {
    MSG message;
    // Three rounds with a short sleep after each, so that messages arriving just after the queue
    // ran empty are still handled before the caller looks at the result.
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessageW hands WM_QUIT over like any other message. It is noted for quit_posted,
            // and the loop goes on so that the rest of the queue is still run.
            if (message.message == WM_QUIT) {
                quit_posted_ = true;
                continue;
            }
            // As the program's loop does: the main window's dialog keys first.
            if (window_ != nullptr && window_->take_dialog_key(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

void WindowDriver::press(WORD key, bool shift) {
    // IsDialogMessageW reads the Shift key's state for Shift+Tab from the thread's key state.
    BYTE keys[256] = {};
    // SetKeyboardState replaces the whole table, so the present one is read first and only the
    // Shift entry changed.
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // Without a focused control on this thread the key goes to the main window.
    HWND target = GetFocus() != nullptr ? GetFocus() : hwnd();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    // The posted keys are handled only in here, so Shift must stay set until pump returns and be
    // cleared after it, or it would hold for later input.
    pump();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

void WindowDriver::press_ctrl(WORD key) {
    // The list view reads the Ctrl key's state from the thread's key state, as for Shift+Tab.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    HWND target = GetFocus() != nullptr ? GetFocus() : hwnd();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    // Ctrl is released only after the pump, for the same reason as Shift in press.
    pump();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

void WindowDriver::press_alt(char letter) {
    // Alt held, the letter pressed: the loop's translation makes the WM_SYSCHAR that the dialog
    // keys match against the controls' access keys.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    HWND target = GetFocus() != nullptr ? GetFocus() : hwnd();
    // The virtual-key code of a letter is its capital: 'e' is sent as 'E'. The cast keeps a
    // negative char away from toupper, which is undefined for it.
    const auto key = static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(letter)));
    // Bit 29 of lParam marks a key pressed with Alt held.
    const LPARAM alt = LPARAM{1} << 29;
    PostMessageW(target, WM_SYSKEYDOWN, key, alt | 1);
    pump();
    PostMessageW(target, WM_SYSKEYUP, key, alt | 0xC0000001);
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);
    pump();
}

// Posts characters without key presses, one for each UTF-16 unit. All are queued before pump runs,
// so they go to the control focused at the start even if one of them moves the focus.
void WindowDriver::type(const std::string& text) {
    for (const wchar_t c : wide_from_utf8(text))
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
    pump();
}

void WindowDriver::click(ui::MainControl c) {
    // Sent, not posted: the call returns only when the button's handler has finished, so a handler
    // that runs a modal dialog holds it until that dialog ends.
    SendMessageW(control(c), BM_CLICK, 0, 0);
    pump();
}

void WindowDriver::select_row(int row) {
    // A click on a row: the list view selects it and tells the window.
    RECT r{};
    // On the way in, left says which rectangle is asked for; the list then overwrites it with the
    // label's bounds. With left 10 and right 110 the click lands at 60.
    r.left = LVIR_LABEL;
    const HWND list = window_->saves_list();
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SetFocus(list);
    // Both halves of the click are queued before anything is pumped, so the release is already
    // waiting when the list handles the press.
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    pump();
}

void WindowDriver::double_click_row(int row) {
    RECT r{};
    r.left = LVIR_LABEL;
    const HWND list = window_->saves_list();
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // A double click arrives as a full click followed by a second press, which comes as
    // WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, and its release.
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    pump();
}

// The header is a window of its own inside the list, so the rectangle is in the header's
// coordinates and the click is posted to it, not to the list.
void WindowDriver::click_header(int column) {
    const HWND header =
        reinterpret_cast<HWND>(SendMessageW(window_->saves_list(), LVM_GETHEADER, 0, 0));
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(header, WM_LBUTTONUP, 0, at);
    pump();
}

void WindowDriver::drop(const std::vector<std::filesystem::path>& paths) {
    // What the shell hands over: a DROPFILES header, then the paths, each ended by a zero, and
    // one more zero at the end.
    std::wstring names;
    for (const std::filesystem::path& p : paths) {
        names += p.wstring();
        names.push_back(L'\0');
    }
    names.push_back(L'\0');
    // The string's size counts the zeros pushed into it: paths "a" and "bc" make 2 + 3 + 1 = 6
    // characters, 12 bytes after the header.
    const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // GHND gives movable memory filled with zeros, so the header fields not set below are zero.
    const HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    // The memory passes to the receiver of the message and must not be freed here.
    PostMessageW(hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    pump();
}

std::string WindowDriver::text_of(HWND control) const {
    return utf8_from_wide(ui::window_text(control));
}

std::string WindowDriver::status() const {
    return text_of(window_->status_line());
}

std::vector<std::vector<std::string>> WindowDriver::rows() const {
    const HWND list = window_->saves_list();
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < 4; ++column) {
            wchar_t text[512] = {};
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 512;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&item));
            cells.push_back(utf8_from_wide(text));
        }
        rows.push_back(cells);
    }
    return rows;
}

int WindowDriver::selected_row() const {
    return static_cast<int>(SendMessageW(window_->saves_list(), LVM_GETNEXTITEM,
                                         static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Each search starts after the row given, so rows come in ascending order: with rows 1 and 3
// selected the calls give 1, 3 and then -1, which ends the loop.
std::vector<int> WindowDriver::selected_rows() const {
    std::vector<int> rows;
    auto row = static_cast<int>(SendMessageW(window_->saves_list(), LVM_GETNEXTITEM,
                                             static_cast<WPARAM>(-1), LVNI_SELECTED));
    while (row >= 0) {
        rows.push_back(row);
        row = static_cast<int>(SendMessageW(window_->saves_list(), LVM_GETNEXTITEM,
                                            static_cast<WPARAM>(row), LVNI_SELECTED));
    }
    return rows;
}

std::vector<std::string> WindowDriver::profiles() const {
    const HWND list = window_->profiles_list();
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        names.push_back(utf8_from_wide(text));
    }
    return names;
}

int WindowDriver::profiles_top() const {
    return static_cast<int>(SendMessageW(window_->profiles_list(), LB_GETTOPINDEX, 0, 0));
}

RECT WindowDriver::client_rect_of(HWND control) const {
    RECT r{};
    GetWindowRect(control, &r);
    // A RECT is passed as its two corner points, moved from screen coordinates (the null window)
    // to the main window's client area.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace cardferry::test
