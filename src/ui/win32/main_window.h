#pragma once

// The main window as the dialogs it opens see it: its handles, fonts and DPI, the window's
// state, and the few things a dialog asks the window to do afterwards. Only Win32 code
// includes this.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/win32/owned.h"
#include "ui/status_kind.h"
#include "ui/window_logic.h"
#include "ui/window_start.h"
#include "ui/window_state.h"
#include "ui/window_view.h"

namespace cardferry::ui {

// The ids of the main window's controls that have one.
enum ControlId : int {
    id_browse = 101,
    id_saves_list = 102,
    id_add_files = 103,
    id_add_folder = 104,
    id_refresh = 105,
    id_name = 106,
    id_import = 107,
    id_close = 108,
    id_profiles_list = 109,
    id_help = 110,
    id_about = 111,
    id_export = 112,
    id_delete = 113,
};

class MainWindow : private WindowView {
  public:
    // Makes the window and its controls (not yet shown) for a process that is DPI-aware and
    // has COM and the common controls ready; then reads the game folder and the sources.
    MainWindow(HINSTANCE instance, const WindowStart& line);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND hwnd() const;
    HINSTANCE instance() const;
    int dpi() const;          // the screen's dots per inch the window is laid out for
    int scaled(int n) const;  // n pixels at 96 dpi, at dpi(), rounded as MulDiv rounds
    HFONT normal_font() const;
    HFONT title_font() const;
    HFONT subtitle_font() const;
    HWND saves_list() const;
    HWND profiles_list() const;

    WindowState& state();

    void show_status(const std::string& text, StatusKind kind) override;
    void refresh_saves();
    void refill_profile_list();
    // The found-list index of the first selected row of the saves list, or -1.
    int selected_found_index() const override;
    // The system's picker for one or many folders or files; empty when cancelled.
    std::vector<std::filesystem::path> pick_paths(bool folders, bool many,
                                                  const std::wstring& title);

    // An error that a message's handling did not catch: it closed the window, and the message
    // loop's caller raises it again once the loop has ended.
    std::exception_ptr failure() const { return failure_; }

    // The status line and the colour class of its text.
    HWND status_line() const { return controls_.status; }
    StatusKind status_kind() const { return status_kind_; }

  private:
    struct Controls {
        HWND icon, title, subtitle, help, about;
        HWND folder_label, folder_field, browse;
        HWND saves_label, saves_list, add_files, add_folder, refresh, delete_button;
        HWND profiles_label, profiles_list, export_button, status;
        HWND name_label, name_field, import_button, close;
    };

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    void make_fonts();
    void make_controls();
    HWND add_control(const wchar_t* window_class, const wchar_t* text, DWORD style, int id,
                     DWORD ex_style = 0);
    void set_fonts();
    void set_program_icon();
    void set_stock_icon(HWND button, int stock_id, OwnedIcon& icon);
    void layout(int width, int height);

    void on_activate(bool active);
    void on_size(int width, int height);
    void on_min_max_info(MINMAXINFO& info) const;
    LRESULT on_ctl_color_static(HDC dc, HWND control) const;
    void on_drop_files(HDROP drop);
    void on_command(int id, int code);
    LRESULT on_notify(NMHDR& header, WPARAM wparam, LPARAM lparam);
    LRESULT on_custom_draw(NMLVCUSTOMDRAW& draw) const;
    void on_info_tip(NMLVGETINFOTIPW& tip) const;
    void on_dpi_changed(int new_dpi, const RECT& suggested);
    void on_import();

    // The view the window's logic sees.
    void show_game_folder(const std::string& text) override;
    void fill_saves(const std::vector<SaveRow>& rows, bool select_first) override;
    void fill_profiles(const std::vector<std::string>& names) override;
    bool profile_selected() const override;
    void scroll_profile_to_top(const std::string& name) override;
    std::string name_text() const override;
    void set_name_text(const std::string& text) override;
    void focus_name_field() override;
    void set_delete_enabled(bool enabled) override;
    void set_import_enabled(bool enabled) override;
    void set_export_enabled(bool enabled) override;
    void begin_wait() override;
    void end_wait() override;
    std::vector<std::filesystem::path> pick(bool folders, bool many,
                                            const std::string& title) override;

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    int dpi_ = 96;
    OwnedFont normal_font_, title_font_, subtitle_font_;
    OwnedIcon program_icon_, help_icon_, about_icon_;
    Controls controls_{};
    StatusKind status_kind_ = StatusKind::plain;
    HCURSOR cursor_before_wait_ = nullptr;
    HWND focus_before_leaving_ = nullptr;
    std::exception_ptr failure_;
    WindowState state_;
    WindowLogic logic_;
};

// The whole text of a control.
std::wstring window_text(HWND control);

}  // namespace cardferry::ui
