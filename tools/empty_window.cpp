// The floor of the window's start: a top-level window of the same controls as Cardferry's main
// window (a report list view of four columns, eight buttons and an edit, with labels), made,
// shown and left on the screen until Esc, with nothing read and nothing filled. Timed beside
// the program by scripts/time_window.py.
#include <windows.h>

#include <commctrl.h>

namespace {

constexpr const wchar_t* class_name = L"CardferryEmptyWindow";

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            // IsDialogMessageW in the message loop turns Esc into WM_COMMAND with IDCANCEL. The
            // buttons are made without an identifier, so clicking them ends up here with 0 and
            // does nothing.
            if (LOWORD(wparam) == IDCANCEL) DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            // Makes GetMessageW return 0, which ends the loop in wWinMain.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

HWND child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y,
           int width, int height, HFONT font, DWORD ex_style = 0) {
    const HWND control =
        CreateWindowExW(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                        parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without this a control draws in the old system font. The control does not own the font,
    // which must therefore outlive it.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Registers the list view's class; creating a WC_LISTVIEWW window fails without it.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    NONCLIENTMETRICSW metrics{};
    // The size has to be filled in before the call, which uses it to tell which form of the
    // structure it was given.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = class_name;
    RegisterClassW(&wc);
    // The size wanted for the inside. AdjustWindowRect adds the frame and title, which makes left
    // and top negative, so the outer width is right minus left.
    RECT outer{0, 0, 860, 580};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND window = CreateWindowExW(
        WS_EX_CONTROLPARENT, class_name, L"Empty window", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr,
        nullptr, instance, nullptr);

    child(window, L"STATIC", L"Saves found:", 0, 16, 122, 400, 20, font);
    const HWND list = child(window, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT, 16, 144, 636, 316,
                            font, WS_EX_CLIENTEDGE);
    // The first value is the mask of styles to change, the second their new state.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const wchar_t* headers[] = {L"Save", L"Saved", L"State", L"From"};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 150;
        column.pszText = const_cast<wchar_t*>(headers[i]);
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    // Buttons 100 wide, 4 apart: the first starts at 16, the last at 16 + 7 * 104 = 744 and ends
    // at 844, leaving 16 of the 860 free on the right as on the left.
    for (int i = 0; i < 8; ++i)
        child(window, L"BUTTON", L"Button", WS_TABSTOP, 16 + i * 104, 468, 100, 26, font);
    child(window, L"STATIC", L"Name:", 0, 16, 541, 120, 20, font);
    child(window, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 140, 538, 180, 24, font);

    ShowWindow(window, SW_SHOW);
    // Paints the window at once, without waiting for the loop to reach WM_PAINT.
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, so both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Only now, when the loop is over, is the font the controls shared given up.
    DeleteObject(font);
    return 0;
}
