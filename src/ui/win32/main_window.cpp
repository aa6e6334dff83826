// The main window: its class, its controls, its layout and the dispatch of its messages.
#include "ui/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "os/wide_text_win32.h"
#include "sources/default_sources.h"
#include "ui/win32/dialogs.h"
#include "ui/main_layout.h"
#include "ui/save_rows.h"
#include "ui/scaling.h"

namespace cardferry::ui {

namespace {

constexpr const wchar_t* class_name = L"NR2Cardferry";
constexpr int program_icon_id = 1;
// NONCLIENTMETRICSW as it is since Windows Vista, with iPaddedBorderWidth.
constexpr UINT nonclient_metrics_size = 504;
constexpr COLORREF success_colour = RGB(26, 127, 55);
constexpr COLORREF warning_colour = RGB(196, 43, 28);

void register_class(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(program_icon_id));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = class_name;
    RegisterClassExW(&wc);  // a second window of the process finds it registered already
}

SIZE outer_size(int client_width, int client_height) {
    RECT r{0, 0, client_width, client_height};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    return {r.right - r.left, r.bottom - r.top};
}

void place(HWND control, const Place& p) {
    SetWindowPos(control, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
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

MainWindow::MainWindow(HINSTANCE instance, const WindowStart& line)
    : instance_(instance), logic_(state_, *this, [] { return default_sources(); }) {
    const HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    make_fonts();
    register_class(instance_, procedure);

    const Size client = start_client_size(dpi_);
    const SIZE outer = outer_size(client.width, client.height);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
    CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, class_name, L"Cardferry",
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top, outer.cx, outer.cy, nullptr,
                    nullptr, instance_, this);
    if (hwnd_ == nullptr) return;
    make_controls();
    layout(client.width, client.height);
    logic_.start(line);
}

MainWindow::~MainWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

HWND MainWindow::hwnd() const {
    return hwnd_;
}
HINSTANCE MainWindow::instance() const {
    return instance_;
}
int MainWindow::dpi() const {
    return dpi_;
}
int MainWindow::scaled(int n) const {
    return ui::scaled(n, dpi_);
}
HFONT MainWindow::normal_font() const {
    return normal_font_.get();
}
HFONT MainWindow::title_font() const {
    return title_font_.get();
}
HFONT MainWindow::subtitle_font() const {
    return subtitle_font_.get();
}
HWND MainWindow::saves_list() const {
    return controls_.saves_list;
}
HWND MainWindow::profiles_list() const {
    return controls_.profiles_list;
}
WindowState& MainWindow::state() {
    return state_;
}
void MainWindow::refresh_saves() {
    logic_.refresh_saves();
}
void MainWindow::refill_profile_list() {
    logic_.refill_profile_list();
}

void MainWindow::make_fonts() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = nonclient_metrics_size;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, nonclient_metrics_size, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // The message font is made for the system's DPI; a window moved to another screen scales it.
    const HDC screen = GetDC(nullptr);
    const int system_dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (system_dpi != dpi_) font.lfHeight = MulDiv(font.lfHeight, dpi_, system_dpi);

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
    const HWND control = CreateWindowExW(
        ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(normal_font_.get()), TRUE);
    return control;
}

void MainWindow::set_program_icon() {
    const int size = scaled(48);
    program_icon_.reset(static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(program_icon_id), IMAGE_ICON, size, size, 0)));
    SendMessageW(controls_.icon, STM_SETIMAGE, IMAGE_ICON,
                 reinterpret_cast<LPARAM>(program_icon_.get()));
}

void MainWindow::set_stock_icon(HWND button, int stock_id, OwnedIcon& icon) {
    SHSTOCKICONINFO info{};
    info.cbSize = sizeof info;
    if (FAILED(SHGetStockIconInfo(static_cast<SHSTOCKICONID>(stock_id),
                                  SHGSI_ICON | SHGSI_SMALLICON, &info)))
        return;  // the button shows its text alone
    icon.reset(info.hIcon);
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.get()));
}

void MainWindow::make_controls() {
    Controls& c = controls_;
    const DWORD tab = WS_TABSTOP;
    c.icon = add_control(L"STATIC", nullptr, SS_ICON | SS_REALSIZECONTROL, 0);
    set_program_icon();
    c.title = add_control(L"STATIC", L"RVX Nightrun 2", SS_NOPREFIX, 0);
    c.subtitle = add_control(L"STATIC", L"PS2 Memory card game ferrier", SS_NOPREFIX, 0);
    c.help = add_control(L"BUTTON", L" Help", tab, id_help);
    set_stock_icon(c.help, SIID_HELP, help_icon_);
    c.about = add_control(L"BUTTON", L" About", tab, id_about);
    set_stock_icon(c.about, SIID_INFO, about_icon_);
    c.folder_label = add_control(L"STATIC", L"Game folder:", 0, 0);
    // Read-only and out of the Tab order: the game folder is chosen with Browse...
    c.folder_field = add_control(L"EDIT", L"", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 0);
    c.browse = add_control(L"BUTTON", L"Browse...", tab, id_browse);
    c.saves_label = add_control(L"STATIC",
                                L"Saves found (PCSX2's memory cards are looked in by themselves; "
                                L"drop other cards and save files on the window):",
                                SS_ENDELLIPSIS | SS_NOPREFIX, 0);
    c.saves_list =
        add_control(WC_LISTVIEWW, L"", tab | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                    id_saves_list, WS_EX_CLIENTEDGE);
    const DWORD list_styles = LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_DOUBLEBUFFER;
    SendMessageW(c.saves_list, LVM_SETEXTENDEDLISTVIEWSTYLE, list_styles, list_styles);
    const wchar_t* headers[] = {L"Save", L"Saved", L"State", L"From"};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = scaled(100);
        column.pszText = const_cast<wchar_t*>(headers[i]);
        SendMessageW(c.saves_list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    c.add_files = add_control(L"BUTTON", L"Add cards or files...", tab, id_add_files);
    c.add_folder = add_control(L"BUTTON", L"Add a folder...", tab, id_add_folder);
    c.refresh = add_control(L"BUTTON", L"Refresh", tab, id_refresh);
    c.delete_button = add_control(L"BUTTON", L"Delete from card...", tab | WS_DISABLED, id_delete);
    c.profiles_label = add_control(L"STATIC", L"Profiles in the game:", SS_NOPREFIX, 0);
    c.profiles_list = add_control(L"LISTBOX", L"",
                                  WS_BORDER | WS_VSCROLL | tab | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                                  id_profiles_list);
    c.export_button =
        add_control(L"BUTTON", L"Export to a card or file...", tab | WS_DISABLED, id_export);
    c.status = add_control(L"STATIC", L"", SS_ENDELLIPSIS | SS_NOPREFIX, 0);
    c.name_label = add_control(L"STATIC", L"New profile name:", 0, 0);
    c.name_field = add_control(L"EDIT", L"", WS_BORDER | tab | ES_AUTOHSCROLL, id_name);
    SendMessageW(c.name_field, EM_SETLIMITTEXT, 15, 0);
    SendMessageW(c.name_field, EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(L"up to 15 letters"));
    c.import_button = add_control(L"BUTTON", L"Import as new profile",
                                  tab | WS_DISABLED | BS_DEFPUSHBUTTON, id_import);
    c.close = add_control(L"BUTTON", L"Close", tab, id_close);
    set_fonts();
}

void MainWindow::set_fonts() {
    for (HWND control = GetWindow(hwnd_, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(normal_font_.get()), TRUE);
    SendMessageW(controls_.title, WM_SETFONT, reinterpret_cast<WPARAM>(title_font_.get()), TRUE);
    SendMessageW(controls_.subtitle, WM_SETFONT, reinterpret_cast<WPARAM>(subtitle_font_.get()),
                 TRUE);
}

void MainWindow::layout(int width, int height) {
    const MainLayout l = layout_main_window(width, height, dpi_, GetSystemMetrics(SM_CXVSCROLL));
    const Controls& c = controls_;
    const std::pair<HWND, const Place&> places[] = {
        {c.icon, l.icon},
        {c.title, l.title},
        {c.subtitle, l.subtitle},
        {c.help, l.help},
        {c.about, l.about},
        {c.folder_label, l.folder_label},
        {c.folder_field, l.folder_field},
        {c.browse, l.browse},
        {c.saves_label, l.saves_label},
        {c.profiles_label, l.profiles_label},
        {c.saves_list, l.saves_list},
        {c.profiles_list, l.profiles_list},
        {c.export_button, l.export_button},
        {c.add_files, l.add_files},
        {c.add_folder, l.add_folder},
        {c.refresh, l.refresh},
        {c.delete_button, l.delete_button},
        {c.status, l.status},
        {c.name_label, l.name_label},
        {c.name_field, l.name_field},
        {c.import_button, l.import_button},
        {c.close, l.close},
    };
    for (const auto& [control, where] : places)
        place(control, where);
    for (int i = 0; i < 4; ++i)
        SendMessageW(c.saves_list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i),
                     MAKELPARAM(static_cast<WORD>(l.columns[static_cast<std::size_t>(i)]), 0));
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK MainWindow::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* window =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    // An error must not unwind through the system's code that called the procedure: it is
    // kept, the window closes, and the loop's caller raises it again.
    try {
        return window->handle(message, wparam, lparam);
    } catch (...) {
        window->failure_ = std::current_exception();
        DestroyWindow(hwnd);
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
            on_size(LOWORD(lparam), HIWORD(lparam));
            return 0;
        case WM_GETMINMAXINFO:
            on_min_max_info(*reinterpret_cast<MINMAXINFO*>(lparam));
            return 0;
        case WM_CTLCOLORSTATIC:
            return on_ctl_color_static(reinterpret_cast<HDC>(wparam),
                                       reinterpret_cast<HWND>(lparam));
        case WM_DROPFILES:
            on_drop_files(reinterpret_cast<HDROP>(wparam));
            return 0;
        case WM_COMMAND:
            on_command(LOWORD(wparam), HIWORD(wparam));
            return 0;
        case WM_NOTIFY:
            return on_notify(*reinterpret_cast<NMHDR*>(lparam), wparam, lparam);
        case WM_DPICHANGED:
            on_dpi_changed(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wparam, lparam);
    }
}

void MainWindow::on_activate(bool active) {
    // As a dialog box does: the keyboard focus leaves with the window and comes back to the
    // same control; the first time to the name field, the user's next step after choosing a
    // save.
    if (!active) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) focus_before_leaving_ = focus;
        return;
    }
    const HWND back = focus_before_leaving_ != nullptr && IsWindow(focus_before_leaving_)
                          ? focus_before_leaving_
                          : controls_.name_field;
    if (back != nullptr) SetFocus(back);
}

void MainWindow::on_size(int width, int height) {
    if (controls_.saves_list != nullptr) layout(width, height);
}

void MainWindow::on_min_max_info(MINMAXINFO& info) const {
    const Size least = min_client_size(dpi_);
    const SIZE outer = outer_size(least.width, least.height);
    info.ptMinTrackSize = {outer.cx, outer.cy};
}

LRESULT MainWindow::on_ctl_color_static(HDC dc, HWND control) const {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (control == controls_.status) {
        if (status_kind_ == StatusKind::success) text = success_colour;
        if (status_kind_ == StatusKind::warning) text = warning_colour;
    }
    SetTextColor(dc, text);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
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

void MainWindow::on_import() {
    if (IsWindowEnabled(controls_.import_button)) logic_.import_selected();
}

void MainWindow::on_command(int id, int code) {
    switch (id) {
        case IDOK:
        case id_import:
            on_import();
            break;
        case IDCANCEL:
        case id_close:
            DestroyWindow(hwnd_);
            break;
        case id_browse:
            logic_.choose_game_folder();
            break;
        case id_add_files:
            logic_.add_files();
            break;
        case id_add_folder:
            logic_.add_folder();
            break;
        case id_refresh:
            logic_.refresh_saves();
            logic_.refill_profile_list();
            break;
        case id_name:
            if (code == EN_CHANGE) logic_.update_buttons();
            break;
        case id_profiles_list:
            if (code == LBN_SELCHANGE) logic_.update_export_button();
            if (code == LBN_DBLCLK) show_export_dialog(*this);
            break;
        case id_help:
            run_help(*this);
            break;
        case id_about:
            show_about(*this);
            break;
        case id_export:
            show_export_dialog(*this);
            break;
        case id_delete:
            delete_selected(*this);
            break;
        default:
            break;
    }
}

LRESULT MainWindow::on_notify(NMHDR& header, WPARAM wparam, LPARAM lparam) {
    if (header.hwndFrom != controls_.saves_list)
        return DefWindowProcW(hwnd_, WM_NOTIFY, wparam, lparam);
    switch (header.code) {
        case LVN_GETINFOTIPW:
            on_info_tip(reinterpret_cast<NMLVGETINFOTIPW&>(header));
            return 0;
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0)
                logic_.row_selected();
            logic_.update_buttons();
            return DefWindowProcW(hwnd_, WM_NOTIFY, wparam, lparam);
        }
        case NM_CUSTOMDRAW:
            return on_custom_draw(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
        case NM_DBLCLK:
            if (IsWindowEnabled(controls_.import_button)) {
                logic_.import_selected();
            } else {
                SetFocus(controls_.name_field);
            }
            return 0;
        default:
            return DefWindowProcW(hwnd_, WM_NOTIFY, wparam, lparam);
    }
}

LRESULT MainWindow::on_custom_draw(NMLVCUSTOMDRAW& draw) const {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // Saves that cannot be imported are greyed, so the ready ones stand out.
        const LPARAM index = draw.nmcd.lItemlParam;
        if (index < 0 || static_cast<std::size_t>(index) >= state_.scan.found.size() ||
            !state_.scan.found[static_cast<std::size_t>(index)].reason.empty())
            draw.clrText = GetSysColor(COLOR_GRAYTEXT);
    }
    return CDRF_DODEFAULT;
}

void MainWindow::on_info_tip(NMLVGETINFOTIPW& tip) const {
    if (tip.pszText == nullptr || tip.cchTextMax <= 0) return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = tip.iItem;
    if (!SendMessageW(controls_.saves_list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return;
    if (item.lParam < 0 || static_cast<std::size_t>(item.lParam) >= state_.scan.found.size())
        return;
    const std::wstring text =
        wide_from_utf8(row_tooltip(state_.scan.found[static_cast<std::size_t>(item.lParam)]));
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(tip.cchTextMax - 1));
    text.copy(tip.pszText, length);
    tip.pszText[length] = L'\0';
}

void MainWindow::on_dpi_changed(int new_dpi, const RECT& suggested) {
    // The window moved to a screen of another density: every length and font follows it.
    dpi_ = new_dpi;
    // The old fonts stay alive until every control has the new ones.
    const OwnedFont old_fonts[] = {std::move(normal_font_), std::move(title_font_),
                                   std::move(subtitle_font_)};
    make_fonts();
    set_fonts();
    set_program_icon();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(hwnd_, &client);
    layout(client.right, client.bottom);
}

}  // namespace cardferry::ui
