/*
 * Lets a test answer modal dialogs that hold the window's own thread: one extra thread runs the
 * test's answers while another closes dialogs left open too long. The answers find a top-level
 * window by polling for its title, read it by walking its child windows, and press its buttons and
 * keys with messages. What the sweeps close is noted by title in unexpected. A test calls finish()
 * after the click that opens the dialog and before it reads what the answers stored, since
 * finish() joins both threads.
 */
#include "window/dialog_answers_win32.h"

#include <commctrl.h>

#include <atomic>

namespace cardferry::test {

namespace {

struct Search {
    const std::wstring* title;
    bool dialogs_only;
    HWND found;
};

// TRUE goes on to the next window and FALSE ends the enumeration, so the first match is the one
// kept. Another process's window is passed over even if it has the same title.
BOOL CALLBACK match_title(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    if (*search->title != text) return TRUE;
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    if (search->dialogs_only && std::wstring(cls) != L"#32770") return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK gather_text(HWND child, LPARAM data) {
    auto* text = reinterpret_cast<std::wstring*>(data);
    const int length = GetWindowTextLengthW(child);
    if (length > 0) {
        std::wstring part(static_cast<std::size_t>(length) + 1, L'\0');
        // Cut to the count really copied: the length asked for beforehand may be larger, and the
        // extra place for the terminating null must go too.
        part.resize(static_cast<std::size_t>(GetWindowTextW(child, part.data(), length + 1)));
        // A button's text as the user reads it: its access key's marker is shown as the
        // letter's underline, and a doubled one as one '&'.
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        if (lstrcmpiW(cls, L"Button") == 0) {
            std::wstring shown;
            for (std::size_t i = 0; i < part.size(); ++i) {
                // Skips the marker and takes the character after it: "S&ave" becomes "Save", "A &&
                // B" becomes "A & B". A '&' at the very end is kept.
                if (part[i] == L'&' && i + 1 < part.size()) ++i;
                shown += part[i];
            }
            part = shown;
        }
        *text += part + L"\n";
    }
    return TRUE;
}

struct DialogSearch {
    HWND found = nullptr;
};

BOOL CALLBACK find_any_dialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        std::wstring(cls) == L"#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

namespace {

HWND wait_for(const std::wstring& title, bool dialogs_only, DWORD timeout_ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        Search search{&title, dialogs_only, nullptr};
        EnumWindows(match_title, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            Sleep(150);  // let it finish drawing, as a person would look before answering
            return search.found;
        }
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. The check follows the search, so even a timeout of 0 looks once.
        if (GetTickCount() - start > timeout_ms) return nullptr;
        Sleep(20);
    }
}

BOOL CALLBACK find_checked(HWND child, LPARAM data) {
    auto* wanted = reinterpret_cast<std::pair<int, bool>*>(data);
    if (GetDlgCtrlID(child) == wanted->first &&
        SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        wanted->second = true;
        return FALSE;
    }
    return TRUE;
}

// wine's task dialog ignores a cancel it has no Cancel button for (the About box): end it.
void close_dialog(HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    Sleep(200);
    if (IsWindow(dialog)) EndDialog(dialog, IDCANCEL);
}

}  // namespace

HWND wait_for_window(const std::wstring& title, DWORD timeout_ms) {
    return wait_for(title, false, timeout_ms);
}

HWND wait_for_dialog(const std::wstring& title, DWORD timeout_ms) {
    return wait_for(title, true, timeout_ms);
}

bool is_checked(HWND dialog, int id) {
    std::pair<int, bool> wanted{id, false};
    // Goes down through nested children, where GetDlgItem would see only the direct ones.
    EnumChildWindows(dialog, find_checked, reinterpret_cast<LPARAM>(&wanted));
    return wanted.second;
}

std::wstring dialog_text(HWND dialog) {
    std::wstring text;
    // With a null parent EnumChildWindows would list the top-level windows instead; a dialog that
    // never came gives empty text.
    if (dialog != nullptr) EnumChildWindows(dialog, gather_text, reinterpret_cast<LPARAM>(&text));
    return text;
}

void click_radio(HWND dialog, int id) {
    // Sent, not posted, so the choice is handled before a button press that follows it.
    SendMessageW(dialog, TDM_CLICK_RADIO_BUTTON, id, 0);
}

void click_button(HWND dialog, int id) {
    // Posted, so the answering thread does not wait while the press ends the dialog or opens
    // another one.
    PostMessageW(dialog, TDM_CLICK_BUTTON, id, 0);
}

void press_key(HWND dialog, UINT key) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    // Keys go to the control with the focus in the dialog's thread, as typed ones do, or to the
    // dialog itself if none has it.
    HWND target =
        GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr ? info.hwndFocus : dialog;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

void press_close_box(HWND dialog) {
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::wstring control_text(HWND dialog, int id) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

std::wstring combo_text(HWND combo, int index) {
    // The length leaves out the terminating null, hence the one extra place below and the cut
    // afterwards. A bad index gives CB_ERR and so an empty string.
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return L"";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void choose_combo_entry(HWND dialog, int id, int index) {
    HWND combo = GetDlgItem(dialog, id);
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    // A click in the list tells the dialog; setting the selection does not.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void click_button_control(HWND dialog, int id) {
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool pick_in_system_dialog(const std::wstring& title, const std::wstring& path) {
    HWND picker = wait_for_dialog(title);
    if (picker == nullptr) return false;
    SetDlgItemTextW(picker, system_dialog_name_field, path.c_str());
    // A folder typed into a folder picker may first be opened: Open again takes it.
    for (int press = 0; press < 3 && IsWindow(picker); ++press) {
        click_button_control(picker, IDOK);
        // Each press gets up to 20 waits of 50 ms, one second, to close the picker before the
        // next.
        for (int i = 0; i < 20 && IsWindow(picker); ++i)
            Sleep(50);
    }
    return !IsWindow(picker);
}

DialogAnswers::DialogAnswers(std::function<void()> answers)
    : thread_(std::move(answers)), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    // A dialog nobody answers would hold the window's thread for ever: close it, and say so.
    sweeper_ = std::thread([this] {
        for (;;) {
            // The wait is also the sweeper's clock: it looks for a dialog after every 8 seconds
            // without done_, and leaves as soon as done_ is set.
            if (WaitForSingleObject(done_, 8000) == WAIT_OBJECT_0) return;
            DialogSearch search;
            EnumWindows(find_any_dialog, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr) {
                wchar_t title[256] = {};
                GetWindowTextW(search.found, title, 256);
                unexpected.push_back(std::wstring(L"left open: ") + title);
                close_dialog(search.found);
            }
        }
    });
}

void DialogAnswers::finish() {
    if (thread_.joinable()) thread_.join();
    // Anything that opens after the last answer was not asked for.
    for (int i = 0; i < 10; ++i) {
        DialogSearch search;
        EnumWindows(find_any_dialog, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) break;
        wchar_t title[256] = {};
        GetWindowTextW(search.found, title, 256);
        unexpected.push_back(title);
        close_dialog(search.found);
        Sleep(100);
    }
    // The event is manual-reset and stays set, so a second finish(), from the destructor, is
    // harmless. The sweeper may add to unexpected until it is joined.
    SetEvent(done_);
    if (sweeper_.joinable()) sweeper_.join();
}

DialogAnswers::~DialogAnswers() {
    // The sweeper waits on done_, so it must be joined before the handle is closed.
    finish();
    CloseHandle(done_);
}

}  // namespace cardferry::test
