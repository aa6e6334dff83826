// The main window: its class, its controls, its layout and the dispatch of its messages.
#include "ui/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "actions/emulator.h"
#include "base/program_title.h"
#include "os/os.h"
#include "os/wide_text_win32.h"
#include "sources/default_sources.h"
#include "ui/access_keys.h"
#include "ui/card_copy_texts.h"
#include "ui/import_trigger.h"
#include "ui/language_font.h"
#include "ui/main_controls.h"
#include "ui/main_layout.h"
#include "ui/scaling.h"
#include "ui/win32/about_box.h"
#include "ui/win32/copies_dialog.h"
#include "ui/win32/dpi.h"
#include "ui/win32/handle_cast.h"
#include "ui/win32/help_window.h"
#include "ui/win32/icons.h"
#include "ui/win32/window_class.h"
#include "ui/win32/work_area.h"
#include "ui/window_colours.h"

namespace cardferry::ui {

namespace {

constexpr const wchar_t* class_name = L"NR2Cardferry";
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
// The outer size goes by the frame of WS_OVERLAPPEDWINDOW alone, without a menu.
constexpr DWORD frame_style = WS_OVERLAPPEDWINDOW;
COLORREF colour_ref(const Colour& colour) {
    if (colour.from == Colour::From::system) return GetSysColor(colour.system_index);
    return RGB(colour.red, colour.green, colour.blue);
}

bool high_contrast_on() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}
// The margins a list view cell keeps on both sides of its text.
constexpr int cell_padding = 12;

// The system's own words for why a window could not be made (some systems give none).
std::runtime_error window_error() {
    const DWORD code = GetLastError();
    return std::runtime_error(code == 0 ? "the system gave no reason"
                                        : os::system_message(static_cast<int>(code)));
}

void place(HWND control, const Place& p) {
    SetWindowPos(control, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool is_push_button(HWND control) {
    wchar_t cls[16] = {};
    if (control == nullptr || GetClassNameW(control, cls, 16) == 0) return false;
    if (lstrcmpiW(cls, L"Button") != 0) return false;
    const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

}  // namespace

std::wstring window_text(HWND control) {
    const int length = GetWindowTextLengthW(control);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

MainWindow::MainWindow(HINSTANCE instance)
    : instance_(instance),
      dpi_(system_dpi()),
      logic_(
          *this, [] { return find_default_sources(); }, [] { return pcsx2_runs_now(); }) {
    make_fonts();
    measure_texts();
    if (!register_window_class(instance_, class_name, procedure)) throw window_error();

    // Centred on the primary screen, and inside its work area: at a high density on a screen
    // of few pixels the start size is larger than the screen, and the title bar and the
    // controls at the left would lie off it.
    const Size client = start_client_size(dpi_, text_widths_);
    const SIZE outer = outer_size_for_dpi(client.width, client.height, frame_style, 0, dpi_);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
    const ScreenRect placed = fit_into_work_area({left, top, left + outer.cx, top + outer.cy},
                                                 least_outer_size(), work_area_of(nullptr));
    CreateWindowExW(window_ex_style, class_name, L"Cardferry", window_style, placed.left,
                    placed.top, placed.width(), placed.height(), nullptr, nullptr, instance_, this);
    if (hwnd() == nullptr) throw window_error();
    // A screen of another density than the system's: the window is made for the one it is on.
    const int screen = dpi_of_window(hwnd());
    if (screen != dpi_) {
        dpi_ = screen;
        make_fonts();
        measure_texts();
    }
    make_controls();
    RECT area{};
    GetClientRect(hwnd(), &area);
    layout(area.right, area.bottom);
    question_owner_.emplace(hwnd());
    readers_.emplace(control(MainControl::status), control(MainControl::saves_list),
                     [this](int row) {
                         return row >= 0 && static_cast<std::size_t>(row) < row_readings_.size()
                                    ? row_readings_[static_cast<std::size_t>(row)]
                                    : std::wstring();
                     });
    high_contrast_ = high_contrast_on();
}

void MainWindow::start(const WindowStart& line) {
    logic_.start(line);
    open_wide_enough();
}

Size MainWindow::least_outer_size() const {
    const Size least = min_client_size(dpi_, text_widths_);
    const SIZE outer = outer_size_for_dpi(least.width, least.height, frame_style, 0, dpi_);
    return {outer.cx, outer.cy};
}

void MainWindow::open_wide_enough() {
    // The start size holds the rows' texts in the system's usual font; in a wider one (wine's
    // DejaVu Sans where it has no Tahoma) the window opens as wide as the texts of its first
    // rows take, as far as its screen has room.
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int wanted =
        client_width_for_columns(dpi_, system_metric_for_dpi(SM_CXVSCROLL, dpi_), column_needs_);
    if (wanted <= client.right) return;
    const int more = wanted - client.right;
    ScreenRect wider = window_rect_of(hwnd());
    wider.left -= more / 2;
    wider.right += more - more / 2;
    const ScreenRect placed = fit_into_work_area(wider, least_outer_size(), work_area_of(hwnd()));
    SetWindowPos(hwnd(), nullptr, placed.left, placed.top, placed.width(), placed.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::shown() {
    logic_.shown();
}

int MainWindow::scaled(int n) const {
    return ui::scaled(n, dpi_);
}

namespace {

bool has_font_face(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    if (face.size() >= LF_FACESIZE) return false;
    face.copy(wanted.lfFaceName, face.size());
    const WindowDc dc(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        dc.get(), &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found_at) -> int {
            *reinterpret_cast<bool*>(found_at) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

void MainWindow::make_fonts() {
    LOGFONTW font = message_font_for_dpi(dpi_);
    // The language's own font where the message font may lack its characters, at the message
    // font's size.
    if (const char* face = language_font_face(current_language())) {
        const std::wstring wide = wide_from_utf8(face);
        if (has_font_face(wide)) {
            std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
            wide.copy(font.lfFaceName, wide.size());
            font.lfCharSet = DEFAULT_CHARSET;
        }
    }
    normal_font_.reset(CreateFontIndirectW(&font));
    LOGFONTW title = font;
    title.lfHeight = title.lfHeight * 16 / 9;
    title.lfWeight = 600;
    title_font_.reset(CreateFontIndirectW(&title));
    LOGFONTW subtitle = font;
    subtitle.lfHeight = subtitle.lfHeight * 4 / 3;
    subtitle_font_.reset(CreateFontIndirectW(&subtitle));
}

HWND MainWindow::add_control(const wchar_t* window_class, const wchar_t* text, DWORD style, int id,
                             DWORD ex_style) {
    const HWND control =
        CreateWindowExW(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                        hwnd(), handle_from<HMENU>(id), instance_, nullptr);
    SendMessageW(control, WM_SETFONT, param_from(normal_font_.get()), TRUE);
    return control;
}

void MainWindow::set_icons() {
    // The buttons show their text alone where the system has no such stock icon.
    for (const MainControlInfo& info : main_controls()) {
        OwnedIcon& picture = pictures_[index_of(info.control)];
        switch (info.look) {
            case ControlLook::program_icon:
                picture = program_icon(instance_, scaled(48));
                break;
            case ControlLook::help_icon:
                picture = small_stock_icon(SIID_HELP, dpi_);
                break;
            case ControlLook::info_icon:
                picture = small_stock_icon(SIID_INFO, dpi_);
                break;
            case ControlLook::plain:
            case ControlLook::title_font:
            case ControlLook::subtitle_font:
                continue;
        }
        const UINT message = info.kind == ControlKind::picture ? STM_SETIMAGE : BM_SETIMAGE;
        SendMessageW(control(info.control), message, IMAGE_ICON, param_from(picture.get()));
    }
}

void MainWindow::make_controls() {
    // In the order of the portable table: the Tab order, and each label just before the field
    // or list it names, which is how a screen reader names them.
    for (const MainControlInfo& info : main_controls()) {
        const std::wstring text = wide_from_utf8(control_text(info));
        DWORD style = 0;
        if (info.has(tab_stop)) style |= WS_TABSTOP;
        if (info.has(disabled)) style |= WS_DISABLED;
        const DWORD ellipsis = info.has(end_ellipsis) ? SS_ENDELLIPSIS : 0;
        HWND& made = controls_[index_of(info.control)];
        switch (info.kind) {
            case ControlKind::picture:
                made =
                    add_control(L"STATIC", nullptr, style | SS_ICON | SS_REALSIZECONTROL, info.id);
                break;
            case ControlKind::heading:
            case ControlKind::status:
                // The program's own texts, shown as they stand: no access keys in them.
                made =
                    add_control(L"STATIC", text.c_str(), style | SS_NOPREFIX | ellipsis, info.id);
                break;
            case ControlKind::label:
                made = add_control(L"STATIC", text.c_str(), style | ellipsis, info.id);
                break;
            case ControlKind::button:
                if (info.has(default_button)) style |= BS_DEFPUSHBUTTON;
                made = add_control(L"BUTTON", text.c_str(), style, info.id);
                break;
            case ControlKind::field:
                style |= WS_BORDER | ES_AUTOHSCROLL;
                if (info.has(read_only)) style |= ES_READONLY;
                made = add_control(L"EDIT", text.c_str(), style, info.id);
                if (info.max_letters > 0) {
                    SendMessageW(made, EM_SETLIMITTEXT, info.max_letters, 0);
                    const std::wstring cue = wide_from_utf8(field_cue(info));
                    SendMessageW(made, EM_SETCUEBANNER, TRUE, param_from(cue.c_str()));
                }
                break;
            case ControlKind::list:
                made = add_control(L"LISTBOX", text.c_str(),
                                   style | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT |
                                       LBS_NOTIFY | LBS_EXTENDEDSEL,
                                   info.id);
                break;
            case ControlKind::table:
                made =
                    add_control(WC_LISTVIEWW, text.c_str(), style | LVS_REPORT | LVS_SHOWSELALWAYS,
                                info.id, WS_EX_CLIENTEDGE);
                add_columns();
                break;
        }
        if (info.has(hidden)) ShowWindow(made, SW_HIDE);
    }
    set_icons();
    set_fonts();
}

void MainWindow::add_columns() {
    const HWND list = control(MainControl::saves_list);
    const DWORD list_styles = LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_DOUBLEBUFFER;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, list_styles, list_styles);
    for (std::size_t i = 0; i < saves_column_count; ++i) {
        std::wstring header = wide_from_utf8(saves_column_text(i));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = scaled(100);
        column.pszText = header.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, i, param_from(&column));
    }
}

void MainWindow::set_fonts() {
    for (HWND control = GetWindow(hwnd(), GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
        SendMessageW(control, WM_SETFONT, param_from(normal_font_.get()), TRUE);
    for (const MainControlInfo& info : main_controls()) {
        const HFONT own = info.look == ControlLook::title_font      ? title_font_.get()
                          : info.look == ControlLook::subtitle_font ? subtitle_font_.get()
                                                                    : nullptr;
        if (own != nullptr) SendMessageW(control(info.control), WM_SETFONT, param_from(own), TRUE);
    }
}

void MainWindow::measure_columns() {
    // The widest text of each column, its header's included, in the list's font: measured once
    // for each filling of the list (and each new font), each different text once (many rows say
    // "Ready", or come from one card), with one device context for them all.
    const HWND list = control(MainControl::saves_list);
    const WindowDc dc(list);
    const Selected font(dc.get(), handle_from<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    const auto rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    wchar_t text[512] = {};
    for (int column = 0; column < static_cast<int>(saves_column_count); ++column) {
        std::set<std::wstring> texts;
        LVCOLUMNW header{};
        header.mask = LVCF_TEXT;
        header.pszText = text;
        header.cchTextMax = 512;
        if (SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), param_from(&header)))
            texts.insert(text);
        for (int row = 0; row < rows; ++row) {
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 512;
            const auto length = static_cast<std::size_t>(
                SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), param_from(&item)));
            texts.emplace(text, std::min<std::size_t>(length, 511));
        }
        int widest = 0;
        for (const std::wstring& each : texts) {
            SIZE extent{};
            if (!each.empty() && GetTextExtentPoint32W(dc.get(), each.c_str(),
                                                       static_cast<int>(each.size()), &extent))
                widest = std::max(widest, static_cast<int>(extent.cx));
        }
        column_needs_[static_cast<std::size_t>(column)] = widest + scaled(cell_padding);
    }
}

void MainWindow::measure_texts() {
    // In the window's own font, as the controls show them (an access key's '&' takes no room),
    // before the controls are made: the window opens at the size its texts need.
    const WindowDc dc(nullptr);
    const Selected font(dc.get(), normal_font_.get());
    text_widths_ = {};
    for (const MainControlInfo& info : main_controls()) {
        int* slot = text_width_slot(text_widths_, info.control);
        if (slot == nullptr) continue;
        const std::wstring text = wide_from_utf8(control_text(info));
        RECT extent{};
        DrawTextW(dc.get(), text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
        *slot = extent.right - extent.left;
    }
}

void MainWindow::fit_columns() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    set_column_widths(layout_main_window(client.right, client.bottom, dpi_,
                                         system_metric_for_dpi(SM_CXVSCROLL, dpi_), column_needs_,
                                         text_widths_));
}

void MainWindow::set_column_widths(const MainLayout& l) {
    for (std::size_t i = 0; i < saves_column_count; ++i)
        SendMessageW(saves_list(), LVM_SETCOLUMNWIDTH, i,
                     MAKELPARAM(static_cast<WORD>(l.columns[i]), 0));
}

void MainWindow::layout(int width, int height) {
    const MainLayout l =
        layout_main_window(width, height, dpi_, system_metric_for_dpi(SM_CXVSCROLL, dpi_),
                           column_needs_, text_widths_);
    for (const MainControlInfo& info : main_controls())
        place(control(info.control), place_of(l, info.control));
    set_column_widths(l);
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool MainWindow::take_dialog_key(MSG& message) {
    const HWND main = hwnd();
    if (main == nullptr || (message.hwnd != main && IsChild(main, message.hwnd) == FALSE))
        return false;
    if (message.message == WM_KEYDOWN &&
        (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
        // A key whose press began elsewhere (in a dialog it closed, which gave the keyboard
        // back to this window) comes as a repeat: it is not the user's answer to this window.
        const bool repeat = (message.lParam & (LPARAM{1} << 30)) != 0;
        if (repeat || GetActiveWindow() != main || IsWindowEnabled(main) == FALSE) return true;
        const HWND focus = GetFocus();
        if (message.wParam == VK_RETURN && focus != control(MainControl::import_button) &&
            is_push_button(focus) && IsChild(main, focus)) {
            // As in a dialog box: Enter presses the button that has the focus.
            SendMessageW(focus, BM_CLICK, 0, 0);
            return true;
        }
        key_from_loop_ = true;
        const BOOL taken = IsDialogMessageW(main, &message);
        key_from_loop_ = false;
        return taken != FALSE;
    }
    return IsDialogMessageW(main, &message) != FALSE;
}

LRESULT CALLBACK MainWindow::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* window = static_cast<MainWindow*>(structure_at<CREATESTRUCTW>(lparam).lpCreateParams);
        window->window_.reset(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, param_from(window));
    }
    auto* window = handle_from<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->window_.release_ownership();
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    // An error must not unwind through the system's code that called the procedure: it is
    // kept, the window is asked to close once this message is done, and the loop's caller
    // raises it again.
    try {
        return window->handle(message, wparam, lparam);
    } catch (...) {
        if (!window->failure_) window->failure_ = std::current_exception();
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            on_activate(LOWORD(wparam) != WA_INACTIVE);
            return 0;
        case WM_SIZE:
            on_size(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam));
            return 0;
        case WM_GETMINMAXINFO:
            on_min_max_info(structure_at<MINMAXINFO>(lparam));
            return 0;
        case WM_SETCURSOR:
            if (on_set_cursor()) return TRUE;
            return DefWindowProcW(hwnd(), message, wparam, lparam);
        case WM_CTLCOLORSTATIC:
            return on_ctl_color_static(handle_from<HDC>(wparam), handle_from<HWND>(lparam));
        case WM_DROPFILES:
            on_drop_files(handle_from<HDROP>(wparam));
            return 0;
        case WM_COMMAND:
            on_command(LOWORD(wparam), HIWORD(wparam), handle_from<HWND>(lparam));
            return 0;
        case WM_CONTEXTMENU: {
            // From the keyboard the position is (-1, -1).
            const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            const bool keyboard = at.x == -1 && at.y == -1;
            on_context_menu(handle_from<HWND>(wparam),
                            keyboard ? std::nullopt : std::optional<POINT>(at));
            return 0;
        }
        case WM_NOTIFY:
            return on_notify(structure_at<NMHDR>(lparam), wparam, lparam);
        case WM_DPICHANGED:
            on_dpi_changed(HIWORD(wparam), structure_at<const RECT>(lparam));
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
        case WM_THEMECHANGED:
            on_colours_changed(message, wparam, lparam);
            return DefWindowProcW(hwnd(), message, wparam, lparam);
        case WM_NEXTDLGCTL:
            on_next_dialog_control(wparam, lparam);
            return 0;
        default:
            return DefWindowProcW(hwnd(), message, wparam, lparam);
    }
}

void MainWindow::on_activate(bool active) {
    // As a dialog box does: the keyboard focus leaves with the window and comes back to the
    // same control; the first time to the name field, the user's next step after choosing a
    // save.
    if (!active) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd(), focus)) focus_before_leaving_ = focus;
        return;
    }
    const HWND back = focus_before_leaving_ != nullptr && IsWindow(focus_before_leaving_)
                          ? focus_before_leaving_
                          : control(MainControl::name_field);
    if (back != nullptr) SetFocus(back);
}

void MainWindow::on_next_dialog_control(WPARAM wparam, LPARAM lparam) {
    // The dialog keys ask for this as a dialog box gets it: a label's access key names the
    // label, then asks for the control after it. The control after a label is the field or
    // list made just after it, Tab stop or not (the read-only game folder field).
    if (LOWORD(lparam) != 0) {
        const HWND to = handle_from<HWND>(wparam);
        if (to == nullptr || !IsChild(hwnd(), to)) return;
        wchar_t cls[16] = {};
        GetClassNameW(to, cls, 16);
        if (lstrcmpiW(cls, L"Static") == 0) {
            label_named_ = to;
            return;
        }
        SetFocus(to);
        return;
    }
    if (label_named_ != nullptr) {
        const HWND after = GetWindow(label_named_, GW_HWNDNEXT);
        label_named_ = nullptr;
        if (after != nullptr) SetFocus(after);
        return;
    }
    const HWND focus = GetFocus();
    const HWND next = GetNextDlgTabItem(hwnd(), IsChild(hwnd(), focus) ? focus : nullptr,
                                        wparam != 0 ? TRUE : FALSE);
    if (next != nullptr) SetFocus(next);
}

void MainWindow::on_size(UINT kind, int width, int height) {
    // A minimised window has no client area to lay out: it keeps the layout it had.
    if (kind == SIZE_MINIMIZED || control(MainControl::saves_list) == nullptr) return;
    layout(width, height);
}

void MainWindow::on_min_max_info(MINMAXINFO& info) const {
    const Size least = least_outer_size();
    info.ptMinTrackSize = {least.width, least.height};
}

bool MainWindow::on_set_cursor() {
    // While an action runs the window is disabled and the system would show the arrow over it.
    if (!busy_) return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

LRESULT MainWindow::on_ctl_color_static(HDC dc, HWND from) const {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (from == control(MainControl::status))
        text = colour_ref(status_text_colour(status_kind_, high_contrast_));
    SetTextColor(dc, text);
    return param_from(GetSysColorBrush(COLOR_WINDOW));
}

void MainWindow::on_colours_changed(UINT message, WPARAM wparam, LPARAM lparam) {
    // The user turned high contrast on or off, or chose other colours: every colour is taken
    // again and the whole window drawn anew. The list view learns of it from its parent.
    high_contrast_ = high_contrast_on();
    if (message == WM_SYSCOLORCHANGE) {
        for (HWND child = GetWindow(hwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, message, wparam, lparam);
    }
    RedrawWindow(hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void MainWindow::on_drop_files(HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::filesystem::path> paths;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.emplace_back(path);
    }
    DragFinish(drop);
    logic_.add_sources(paths);
}

void MainWindow::on_command(int id, int code, HWND control) {
    switch (id) {
        case IDOK:
            // Only the Enter the loop handed over: an IDOK from anywhere else imports nothing.
            if (import_may_start(ImportTrigger::enter_command, circumstances(control)))
                logic_.enter_pressed();
            return;
        case IDCANCEL:
            if (key_from_loop_) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
            return;
        case id_copies:
            logic_.show_copies();
            return;
        case id_show_in_folder:
            logic_.show_in_folder();
            return;
        case id_copy_for_device:
        case id_copy_for_pcsx2:
            logic_.copy_card(id == id_copy_for_device);
            return;
        default:
            break;
    }
    if (const MainControlInfo* from = main_control_with_id(id))
        on_control_command(from->control, code, control);
}

void MainWindow::on_control_command(MainControl from, int code, HWND sender) {
    switch (from) {
        case MainControl::import_button:
            if (import_may_start(ImportTrigger::import_command, circumstances(sender)))
                logic_.import_selected();
            break;
        case MainControl::close:
            PostMessageW(hwnd(), WM_CLOSE, 0, 0);
            break;
        case MainControl::browse:
            logic_.choose_game_folder();
            break;
        case MainControl::add_files:
            logic_.add_files();
            break;
        case MainControl::add_folder:
            logic_.add_folder();
            break;
        case MainControl::refresh:
            logic_.refresh();
            break;
        case MainControl::name_field:
            if (code == EN_CHANGE) logic_.update_buttons();
            break;
        case MainControl::profiles_list:
            if (code == LBN_SELCHANGE) logic_.update_export_button();
            if (code == LBN_DBLCLK) logic_.export_selected();
            break;
        case MainControl::help:
            run_help(*this);
            break;
        case MainControl::about:
            show_about(*this);
            break;
        case MainControl::export_button:
            logic_.export_selected();
            break;
        case MainControl::delete_button:
            logic_.delete_selected();
            break;
        case MainControl::undo:
            logic_.undo();
            break;
        default:
            break;
    }
}

ImportCircumstances MainWindow::circumstances(HWND sender) const {
    ImportCircumstances now;
    now.window_enabled = IsWindowEnabled(hwnd()) != FALSE;
    now.window_active = GetActiveWindow() == hwnd();
    now.enter_from_main_loop = key_from_loop_;
    now.from_import_button = sender != nullptr && sender == control(MainControl::import_button);
    return now;
}

void MainWindow::on_context_menu(HWND from, std::optional<POINT> at) {
    const HWND list = control(MainControl::saves_list);
    if (from != list) return;
    int row = -1;
    if (at) {
        // A right click: the row under the pointer is the one the menu is about.
        LVHITTESTINFO hit{};
        hit.pt = *at;
        ScreenToClient(list, &hit.pt);
        row = static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, param_from(&hit)));
        if (row < 0) return;
    } else {
        row = static_cast<int>(
            SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        if (row < 0) return;
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), param_from(&r));
        POINT below{r.left + scaled(24), r.bottom};
        ClientToScreen(list, &below);
        at = below;
    }
    const WindowLogic::RowMenu items = logic_.row_menu();
    const Owned<HMENU, DestroyMenu> menu(CreatePopupMenu());
    const CopiesKeyedTexts keyed = copies_keyed_texts();
    const std::wstring copies = wide_from_utf8(keyed.copies_item);
    const std::wstring folder = wide_from_utf8(keyed.show_in_folder_item);
    AppendMenuW(menu.get(), MF_STRING | (items.copies ? 0 : MF_GRAYED), id_copies, copies.c_str());
    AppendMenuW(menu.get(), MF_STRING | (items.show_in_folder ? 0 : MF_GRAYED), id_show_in_folder,
                folder.c_str());
    // The card's copy in its other form: the one of the two items its form allows.
    const CardCopyKeyedTexts copy = card_copy_keyed_texts();
    const std::wstring for_device = wide_from_utf8(copy.for_device);
    const std::wstring for_pcsx2 = wide_from_utf8(copy.for_pcsx2);
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING | (items.copy_for_device ? 0 : MF_GRAYED), id_copy_for_device,
                for_device.c_str());
    AppendMenuW(menu.get(), MF_STRING | (items.copy_for_pcsx2 ? 0 : MF_GRAYED), id_copy_for_pcsx2,
                for_pcsx2.c_str());
    const int chosen =
        static_cast<int>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                        at->x, at->y, 0, hwnd(), nullptr));
    if (chosen != 0) on_command(chosen, 0, nullptr);
}

LRESULT MainWindow::on_notify(NMHDR& header, WPARAM wparam, LPARAM lparam) {
    if (header.hwndFrom != control(MainControl::saves_list))
        return DefWindowProcW(hwnd(), WM_NOTIFY, wparam, lparam);
    switch (header.code) {
        case LVN_GETINFOTIPW:
            on_info_tip(notification_at<NMLVGETINFOTIPW>(header));
            return 0;
        case LVN_ITEMCHANGED: {
            const NMLISTVIEW& change = notification_at<NMLISTVIEW>(header);
            if ((change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0)
                logic_.row_selected();
            logic_.update_buttons();
            return DefWindowProcW(hwnd(), WM_NOTIFY, wparam, lparam);
        }
        case NM_CUSTOMDRAW:
            return on_custom_draw(notification_at<NMLVCUSTOMDRAW>(header));
        case LVN_KEYDOWN:
            // Ctrl+A selects every row, as it does in the shell's lists.
            if (notification_at<NMLVKEYDOWN>(header).wVKey == 'A' &&
                (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
                select_every_row();
            }
            return DefWindowProcW(hwnd(), WM_NOTIFY, wparam, lparam);
        case NM_DBLCLK:
            if (import_may_start(ImportTrigger::row_double_click, circumstances(nullptr)))
                logic_.row_double_clicked();
            return 0;
        default:
            return DefWindowProcW(hwnd(), WM_NOTIFY, wparam, lparam);
    }
}

LRESULT MainWindow::on_custom_draw(NMLVCUSTOMDRAW& draw) const {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // Saves that cannot be imported are greyed, so the ready ones stand out.
        Colour colour;
        if (row_text_colour(logic_.row_is_ready(static_cast<int>(draw.nmcd.lItemlParam)), colour))
            draw.clrText = colour_ref(colour);
    }
    return CDRF_DODEFAULT;
}

void MainWindow::on_info_tip(NMLVGETINFOTIPW& tip) const {
    if (tip.pszText == nullptr || tip.cchTextMax <= 0) return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = tip.iItem;
    if (!SendMessageW(control(MainControl::saves_list), LVM_GETITEMW, 0, param_from(&item))) return;
    const std::string text = logic_.row_tip(static_cast<int>(item.lParam));
    if (text.empty()) return;
    const std::wstring wide = wide_from_utf8(text);
    const std::size_t length = std::min(wide.size(), static_cast<std::size_t>(tip.cchTextMax - 1));
    wide.copy(tip.pszText, length);
    tip.pszText[length] = L'\0';
}

void MainWindow::on_dpi_changed(int new_dpi, const RECT& suggested) {
    // The window moved to a screen of another density: every length, font and picture
    // follows it.
    dpi_ = new_dpi;
    // The old fonts and icons stay alive until every control has the new ones.
    const OwnedFont old_fonts[] = {std::move(normal_font_), std::move(title_font_),
                                   std::move(subtitle_font_)};
    const std::array<OwnedIcon, main_control_count> old_pictures = std::move(pictures_);
    make_fonts();
    measure_texts();
    set_fonts();
    set_icons();
    measure_columns();
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(hwnd(), &client);
    layout(client.right, client.bottom);
}

}  // namespace cardferry::ui
