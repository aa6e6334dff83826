// The help window, modal over the main window, and the About box.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "base/version.h"
#include "os/wide_text_win32.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/handle_cast.h"
#include "ui/help_text.h"
#include "ui/win32/main_window.h"
#include "ui/win32/owned.h"
#include "ui/win32/window_picture.h"

namespace cardferry::ui {

namespace {

constexpr const wchar_t* help_class = L"NR2SavesHelp";
constexpr const wchar_t* help_title = L"Help - Cardferry";
constexpr int program_icon = 1;
constexpr int ok_button_id = IDOK;
constexpr int cancel_id = IDCANCEL;   // Esc
constexpr int icon_control_id = 100;  // only to find the icon again when the window goes
constexpr DWORD help_style = WS_POPUPWINDOW | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr DWORD help_ex_style = WS_EX_DLGMODALFRAME;

bool help_class_registered = false;

LRESULT on_help_command(HWND help, WPARAM wparam) {
    const int id = LOWORD(wparam);
    if (id == ok_button_id || id == cancel_id) DestroyWindow(help);
    return 0;
}

// The main window was disabled while the help was open: it must be usable and in front again.
LRESULT on_help_destroy(HWND help) {
    const OwnedIcon picture(
        handle_from<HICON>(SendDlgItemMessageW(help, icon_control_id, STM_GETICON, 0, 0)));
    HWND main = GetWindow(help, GW_OWNER);
    if (main != nullptr) {
        EnableWindow(main, TRUE);
        SetActiveWindow(main);
    }
    return 0;
}

// The read-only help text asks as a static does: it lies on the window's colour, not the grey
// of a disabled field.
LRESULT on_help_ctlcolor(WPARAM wparam) {
    HDC dc = handle_from<HDC>(wparam);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

LRESULT CALLBACK help_procedure(HWND help, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            return on_help_command(help, wparam);
        case WM_CLOSE:
            DestroyWindow(help);
            return 0;
        case WM_DESTROY:
            return on_help_destroy(help);
        case WM_CTLCOLORSTATIC:
            return on_help_ctlcolor(wparam);
        default:
            return DefWindowProcW(help, message, wparam, lparam);
    }
}

void register_help_class(HINSTANCE instance) {
    if (help_class_registered) return;
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = help_procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(program_icon));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = handle_from<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = help_class;
    RegisterClassW(&wc);
    help_class_registered = true;
}

// One child of the help window: where it goes, in client pixels, and how it looks.
struct Child {
    const wchar_t* cls;
    const wchar_t* text;
    DWORD style;
    int left, top, width, height;
    int id;
    HFONT font;
};

HWND add_child(HWND parent, HINSTANCE instance, const Child& c) {
    HWND child =
        CreateWindowExW(0, c.cls, c.text, WS_CHILD | WS_VISIBLE | c.style, c.left, c.top, c.width,
                        c.height, parent, handle_from<HMENU>(c.id), instance, nullptr);
    if (child != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), TRUE);
    return child;
}

}  // namespace

HWND open_help_window(MainWindow& window) {
    const auto s = [&window](int n) { return window.scaled(n); };
    const int x = s(16);
    const int W = s(620);
    const int H = s(580);
    const int C = W - 2 * x;
    register_help_class(window.instance());

    RECT outer{0, 0, W, H};
    AdjustWindowRectEx(&outer, help_style, FALSE, help_ex_style);
    const int outer_w = outer.right - outer.left;
    const int outer_h = outer.bottom - outer.top;
    RECT main{};
    GetWindowRect(window.hwnd(), &main);
    const int left = (main.left + main.right - outer_w) / 2;
    const int top = (main.top + main.bottom - outer_h) / 2;

    HWND help = CreateWindowExW(WS_EX_CONTROLPARENT | help_ex_style, help_class, help_title,
                                help_style, left, top, outer_w, outer_h, window.hwnd(), nullptr,
                                window.instance(), nullptr);
    if (help == nullptr) return nullptr;

    const HINSTANCE instance = window.instance();
    HWND icon = add_child(help, instance,
                          {L"STATIC", nullptr, SS_ICON | SS_REALSIZECONTROL, x, x, s(48), s(48),
                           icon_control_id, window.normal_font()});
    HANDLE picture =
        LoadImageW(instance, MAKEINTRESOURCEW(program_icon), IMAGE_ICON, s(48), s(48), 0);
    if (icon != nullptr && picture != nullptr)
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    add_child(help, instance,
              {L"STATIC", L"RVX Nightrun 2", SS_NOPREFIX, x + s(60), x - s(3), C - s(60), s(30), 0,
               window.title_font()});
    add_child(help, instance,
              {L"STATIC", L"How to use the ferrier", SS_NOPREFIX, x + s(60), x + s(26), C - s(60),
               s(24), 0, window.subtitle_font()});
    const std::wstring text = wide_from_utf8(help_text());
    HWND edit =
        add_child(help, instance,
                  {L"EDIT", text.c_str(), WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE, x,
                   x + s(64), C, H - s(64) - 2 * x - s(40), 0, window.normal_font()});
    if (edit != nullptr)
        SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(s(8), s(8)));
    HWND ok = add_child(help, instance,
                        {L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, W - x - s(100),
                         H - x - s(28), s(100), s(28), ok_button_id, window.normal_font()});

    ShowWindow(help, SW_SHOW);
    SetFocus(ok);
    return help;
}

void run_help(MainWindow& window) {
    HWND help = open_help_window(window);
    if (help == nullptr) return;
    EnableWindow(window.hwnd(), FALSE);
    MSG msg;
    while (IsWindow(help)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The quit belongs to the main loop: hand it on with its exit code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        if (!IsDialogMessageW(help, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void show_about(MainWindow& window) {
    const OwnedIcon icon(static_cast<HICON>(
        LoadImageW(window.instance(), MAKEINTRESOURCEW(program_icon), IMAGE_ICON,
                   GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0)));
    const std::wstring content = L"Version " + wide_from_utf8(program_version);

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = window.hwnd();
    config.hInstance = window.instance();
    config.dwFlags = TDF_USE_HICON_MAIN | TDF_ALLOW_DIALOG_CANCELLATION | TDF_CALLBACK_TIMER |
                     TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = L"About - Cardferry";
    config.hMainIcon = icon.get();
    config.pszMainInstruction = L"RVX Nightrun 2\nPS2 Memory card game ferrier";
    config.pszContent = content.c_str();
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pfCallback = shot_timer_callback;
    TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
}

}  // namespace cardferry::ui
