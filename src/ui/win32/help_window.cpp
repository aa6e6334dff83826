#include "ui/win32/help_window.h"

#include <memory>
#include <string>

#include "base/program_title.h"
#include "os/owned_win32.h"
#include "os/wide_text_win32.h"
#include "ui/help_layout.h"
#include "ui/help_text.h"
#include "ui/scaling.h"
#include "ui/win32/dpi.h"
#include "ui/win32/handle_cast.h"
#include "ui/win32/icons.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_class.h"
#include "ui/win32/work_area.h"

namespace cardferry::ui {

namespace {

constexpr const wchar_t* help_class = L"NR2SavesHelp";
constexpr int ok_button_id = IDOK;
constexpr int cancel_id = IDCANCEL;  // Esc
constexpr DWORD help_style = WS_POPUPWINDOW | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr DWORD help_ex_style = WS_EX_DLGMODALFRAME;

// What the help window holds: its children, and what it shows them with at its density. It
// starts with the main window's fonts; on a screen of another density it makes its own.
struct HelpWindow {
    HWND owner = nullptr;
    int dpi = 96;
    HFONT normal = nullptr, title = nullptr, subtitle = nullptr;
    OwnedFont own_normal, own_title, own_subtitle;
    OwnedIcon picture;
    HWND icon = nullptr, title_text = nullptr, heading = nullptr, text = nullptr, ok = nullptr;
};

HelpWindow* help_of(HWND help) {
    return handle_from<HelpWindow*>(GetWindowLongPtrW(help, GWLP_USERDATA));
}

void place(HWND control, const Place& p) {
    SetWindowPos(control, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Laid out for the client area it has: the whole at its density, or less on a low screen.
void lay_out(HWND help, HelpWindow& h) {
    RECT client{};
    GetClientRect(help, &client);
    const HelpLayout l = layout_help_window(h.dpi, client.bottom);
    place(h.icon, l.icon);
    place(h.title_text, l.title);
    place(h.heading, l.heading);
    place(h.text, l.text);
    place(h.ok, l.ok);
    const int margin = scaled(8, h.dpi);
    SendMessageW(h.text, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(margin, margin));
    h.picture = program_icon(GetModuleHandleW(nullptr), scaled(48, h.dpi));
    SendMessageW(h.icon, STM_SETICON, param_from(h.picture.get()), 0);
    for (HWND child : {h.icon, h.text, h.ok})
        SendMessageW(child, WM_SETFONT, param_from(h.normal), TRUE);
    SendMessageW(h.title_text, WM_SETFONT, param_from(h.title), TRUE);
    SendMessageW(h.heading, WM_SETFONT, param_from(h.subtitle), TRUE);
}

// Every way the help window closes comes here: the main window is usable again before the
// help window goes, so that the system gives the activation back to it and nowhere else.
void close_help(HWND help) {
    if (HelpWindow* h = help_of(help)) {
        if (h->owner != nullptr) EnableWindow(h->owner, TRUE);
    }
    DestroyWindow(help);
}

// The help window's smallest outer size at a density: its width, and the least height.
Size least_help_size(int dpi) {
    const SIZE least = outer_size_for_dpi(layout_help_window(dpi).client.width,
                                          least_help_height(dpi), help_style, help_ex_style, dpi);
    return {least.cx, least.cy};
}

void on_help_dpi_changed(HWND help, int dpi, const RECT& suggested) {
    HelpWindow* h = help_of(help);
    if (h == nullptr) return;
    h->dpi = dpi;
    LOGFONTW font = message_font_for_dpi(dpi);
    h->own_normal.reset(CreateFontIndirectW(&font));
    LOGFONTW title = font;
    title.lfHeight = title.lfHeight * 16 / 9;
    title.lfWeight = 600;
    h->own_title.reset(CreateFontIndirectW(&title));
    LOGFONTW subtitle = font;
    subtitle.lfHeight = subtitle.lfHeight * 4 / 3;
    h->own_subtitle.reset(CreateFontIndirectW(&subtitle));
    h->normal = h->own_normal.get();
    h->title = h->own_title.get();
    h->subtitle = h->own_subtitle.get();
    const Size client = layout_help_window(dpi).client;
    const SIZE outer =
        outer_size_for_dpi(client.width, client.height, help_style, help_ex_style, dpi);
    SetWindowPos(help, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A system that draws the frame for another density than the window's own gives another
    // client area: the window is made as much larger or smaller as that is off.
    RECT got{};
    GetClientRect(help, &got);
    if (got.right != client.width || got.bottom != client.height)
        SetWindowPos(help, nullptr, 0, 0, outer.cx + client.width - got.right,
                     outer.cy + client.height - got.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fit_into_its_work_area(help, least_help_size(dpi));
    lay_out(help, *h);
}

// The read-only help text lies on the window's colour, not the grey of a disabled field.
LRESULT on_help_ctlcolor(WPARAM wparam) {
    HDC dc = handle_from<HDC>(wparam);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return param_from(GetSysColorBrush(COLOR_WINDOW));
}

LRESULT CALLBACK help_procedure(HWND help, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_NCCREATE: {
            // The window takes its state over from its maker here, and gives it up in
            // WM_NCDESTROY; a window that is never made leaves it with the maker.
            auto* maker = static_cast<std::unique_ptr<HelpWindow>*>(
                structure_at<CREATESTRUCTW>(lparam).lpCreateParams);
            SetWindowLongPtrW(help, GWLP_USERDATA, param_from(maker->release()));
            return DefWindowProcW(help, message, wparam, lparam);
        }
        case WM_COMMAND:
            if (LOWORD(wparam) == ok_button_id || LOWORD(wparam) == cancel_id) close_help(help);
            return 0;
        case WM_CLOSE:
            close_help(help);
            return 0;
        case WM_DESTROY:
            // Destroyed by other means (its owner going): the owner is usable again anyway.
            if (HelpWindow* h = help_of(help); h != nullptr && h->owner != nullptr)
                EnableWindow(h->owner, TRUE);
            return 0;
        case WM_NCDESTROY:
            // The window owned its state; it goes with it.
            delete help_of(help);
            SetWindowLongPtrW(help, GWLP_USERDATA, 0);
            return DefWindowProcW(help, message, wparam, lparam);
        case WM_DPICHANGED:
            on_help_dpi_changed(help, HIWORD(wparam), structure_at<const RECT>(lparam));
            return 0;
        case WM_CTLCOLORSTATIC:
            return on_help_ctlcolor(wparam);
        default:
            return DefWindowProcW(help, message, wparam, lparam);
    }
}

HWND add_child(HWND parent, HINSTANCE instance, const wchar_t* cls, const wchar_t* text,
               DWORD style, int id) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                           handle_from<HMENU>(id), instance, nullptr);
}

}  // namespace

HWND open_help_window(MainWindow& window) {
    if (!register_window_class(window.instance(), help_class, help_procedure)) return nullptr;
    auto state = std::make_unique<HelpWindow>();
    state->owner = window.hwnd();
    state->dpi = window.dpi();
    state->normal = window.normal_font();
    state->title = window.title_font();
    state->subtitle = window.subtitle_font();

    const Size client = layout_help_window(state->dpi).client;
    const SIZE outer =
        outer_size_for_dpi(client.width, client.height, help_style, help_ex_style, state->dpi);
    RECT main{};
    GetWindowRect(window.hwnd(), &main);
    const int left = (main.left + main.right - outer.cx) / 2;
    const int top = (main.top + main.bottom - outer.cy) / 2;
    // Centred on the main window, and inside the work area of its screen: lower there, as low
    // as least_help_height, where the screen is too low for the whole.
    const ScreenRect placed =
        fit_into_work_area({left, top, left + outer.cx, top + outer.cy},
                           least_help_size(state->dpi), work_area_of(window.hwnd()));

    const std::wstring title = wide_from_utf8(tr(help_title));
    HWND help = CreateWindowExW(WS_EX_CONTROLPARENT | help_ex_style, help_class, title.c_str(),
                                help_style, placed.left, placed.top, placed.width(),
                                placed.height(), window.hwnd(), nullptr, window.instance(), &state);
    if (help == nullptr) return nullptr;
    HelpWindow* h = help_of(help);

    const HINSTANCE instance = window.instance();
    h->icon = add_child(help, instance, L"STATIC", nullptr, SS_ICON | SS_REALSIZECONTROL, 0);
    h->title_text =
        add_child(help, instance, L"STATIC", wide_from_utf8(program_title).c_str(), SS_NOPREFIX, 0);
    h->heading = add_child(help, instance, L"STATIC", wide_from_utf8(tr(help_heading)).c_str(),
                           SS_NOPREFIX, 0);
    const std::wstring text = wide_from_utf8(help_text());
    h->text = add_child(help, instance, L"EDIT", text.c_str(),
                        WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE, 0);
    h->ok = add_child(help, instance, L"BUTTON", wide_from_utf8(tr(help_ok)).c_str(),
                      WS_TABSTOP | BS_DEFPUSHBUTTON, ok_button_id);
    lay_out(help, *h);

    ShowWindow(help, SW_SHOW);
    SetFocus(h->ok);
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
            // The program is ending: the help window goes first, the quit belongs to the main
            // loop and is handed on with its exit code.
            close_help(help);
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) {
            close_help(help);
            break;
        }
        if (!IsDialogMessageW(help, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

}  // namespace cardferry::ui
