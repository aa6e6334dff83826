#pragma once

// The main window on the screen: its class, its controls, its fonts and density, the dispatch
// of its messages, and the view its logic acts through. Only Win32 code includes this.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/os.h"
#include "os/owned_win32.h"
#include "ui/import_trigger.h"
#include "ui/main_controls.h"
#include "ui/main_layout.h"
#include "ui/status_kind.h"
#include "ui/win32/accessibility.h"
#include "ui/window_logic.h"
#include "ui/window_start.h"
#include "ui/window_view.h"

namespace cardferry::ui {

// The ids of the save row's menu items; the controls' own ids are in the table of the window's
// controls (ui/main_controls.h).
enum MenuId : int {
    id_copies = 115,
    id_show_in_folder = 116,
    id_copy_for_device = 117,
    id_copy_for_pcsx2 = 118,
};

class MainWindow : private WindowView {
  public:
    // Makes the window and its controls, not yet shown, for a thread that has COM and the
    // common controls ready. Throws std::runtime_error with the system's words when the
    // window cannot be made; nothing of it is left then.
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override = default;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The game folder, the first scan and the files of the command line: once, after the
    // window is whole.
    void start(const WindowStart& line);
    // Once the window is on the screen: what start found to ask is asked over it.
    void shown();

    // Offers a message of the thread's loop to the main window's dialog keys (Tab between the
    // controls, Enter, Esc); true when it took it. Enter acts only when the main window itself
    // is active and the key went down there: a key that answered a dialog, and the repeats of
    // it, never reach the main window's actions.
    bool take_dialog_key(MSG& message);

    HWND hwnd() const { return window_.get(); }
    HINSTANCE instance() const { return instance_; }
    int dpi() const { return dpi_; }  // the dots per inch the window is laid out for
    int scaled(int n) const;          // n pixels at 96 dpi, at dpi(), rounded as MulDiv rounds
    HFONT normal_font() const { return normal_font_.get(); }
    HFONT title_font() const { return title_font_.get(); }
    HFONT subtitle_font() const { return subtitle_font_.get(); }
    HWND control(MainControl which) const { return controls_[index_of(which)]; }
    HWND saves_list() const { return control(MainControl::saves_list); }
    HWND profiles_list() const { return control(MainControl::profiles_list); }
    HWND status_line() const { return control(MainControl::status); }
    StatusKind status_kind() const { return status_kind_; }
    bool high_contrast() const { return high_contrast_; }

    WindowLogic& logic() { return logic_; }
    const WindowLogic& logic() const { return logic_; }

    void show_status(const std::string& text, StatusKind kind) override;

    // An error that a message's handling did not catch: the window was asked to close, and
    // the message loop's caller raises it again once the loop has ended.
    std::exception_ptr failure() const { return failure_; }

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    void make_fonts();
    void make_controls();
    void add_columns();
    HWND add_control(const wchar_t* window_class, const wchar_t* text, DWORD style, int id,
                     DWORD ex_style = 0);
    void set_fonts();
    void set_icons();
    void layout(int width, int height);
    // The width each column's longest text takes, kept for the layouts until the list is
    // filled again or its font changes; and the columns fitted to them alone.
    void measure_columns();
    void measure_texts();
    void fit_columns();
    // The outer size of the smallest client area the window may have.
    Size least_outer_size() const;
    void open_wide_enough();
    void set_column_widths(const MainLayout& layout);

    void on_activate(bool active);
    void on_size(UINT kind, int width, int height);
    void on_next_dialog_control(WPARAM wparam, LPARAM lparam);
    void on_colours_changed(UINT message, WPARAM wparam, LPARAM lparam);
    void on_min_max_info(MINMAXINFO& info) const;
    bool on_set_cursor();
    LRESULT on_ctl_color_static(HDC dc, HWND from) const;
    void on_drop_files(HDROP drop);
    void on_command(int id, int code, HWND control);
    void on_control_command(MainControl from, int code, HWND sender);
    // The save row's menu, from a right click on a row (at `at`, screen coordinates) or from
    // the menu key or Shift+F10 (`at` none: below the selected row).
    void on_context_menu(HWND from, std::optional<POINT> at);
    // How the window stands now, for the import rule; `sender` is the command's control.
    ImportCircumstances circumstances(HWND sender) const;
    LRESULT on_notify(NMHDR& header, WPARAM wparam, LPARAM lparam);
    LRESULT on_custom_draw(NMLVCUSTOMDRAW& draw) const;
    void on_info_tip(NMLVGETINFOTIPW& tip) const;
    void on_dpi_changed(int new_dpi, const RECT& suggested);

    // The view the window's logic sees (main_window_view.cpp).
    void show_game_folder(const std::string& text) override;
    void fill_saves(const std::vector<SaveRow>& rows, bool select_first) override;
    void select_save(int found_index) override;
    int selected_found_index() const override;
    std::vector<int> selected_found_indexes() const override;
    void select_saves(const std::vector<int>& found_indexes) override;
    void set_import_text(const std::string& text) override;
    bool ask_import_names(ImportNames& names) override;
    // Ctrl+A in the saves list: every row selected.
    void select_every_row();
    void fill_profiles(const std::vector<std::string>& names) override;
    std::optional<std::string> selected_profile() const override;
    std::vector<std::string> selected_profiles() const override;
    void set_export_text(const std::string& text) override;
    std::optional<ExportManyChoice> ask_export_many(std::size_t profiles, int disc) override;
    void scroll_profile_to_top(const std::string& name) override;
    std::string name_text() const override;
    void set_name_text(const std::string& text) override;
    void focus_name_field() override;
    void set_delete_enabled(bool enabled) override;
    void set_import_enabled(bool enabled) override;
    void set_export_enabled(bool enabled) override;
    void show_undo(bool shown) override;
    std::optional<CopiesAnswer> ask_copies(const CopiesRequest& request) override;
    void show_in_folder(const std::filesystem::path& item) override;
    void begin_busy() override;
    void end_busy() override;
    std::vector<std::filesystem::path> pick(const PickRequest& request) override;
    std::optional<ExportChoice> ask_export_target(const std::string& profile, int disc) override;
    bool ask(const Question& question) override;
    std::optional<std::size_t> ask_choice(const ChoiceRequest& request) override;
    std::optional<SaveFileAnswer> ask_save_file(const SaveFileRequest& request) override;

    HINSTANCE instance_;
    int dpi_ = 96;
    OwnedFont normal_font_, title_font_, subtitle_font_;
    // Each control's handle, and the picture it shows (the icon and the Help and About buttons
    // have one), in the order of the table.
    std::array<HWND, main_control_count> controls_{};
    std::array<OwnedIcon, main_control_count> pictures_;
    StatusKind status_kind_ = StatusKind::plain;
    bool high_contrast_ = false;  // the user's high contrast, read at start and when it changes
    HCURSOR cursor_before_busy_ = nullptr;
    bool busy_ = false;
    bool active_before_busy_ = false;
    bool disabled_for_busy_ = false;  // the window was on the screen, and disabled, for it
    // Set while the loop hands an Enter or Esc that went down in the active main window to the
    // dialog keys; the IDOK or IDCANCEL they send then is the user's key and nothing else's.
    bool key_from_loop_ = false;
    HWND focus_before_leaving_ = nullptr;
    HWND label_named_ = nullptr;  // the label whose access key was just pressed
    std::array<int, saves_column_count> column_needs_{};
    // The controls' texts in the window's font, for the layout to give them the room they need.
    ControlTextWidths text_widths_{};
    std::exception_ptr failure_;
    WindowLogic logic_;
    std::optional<os::QuestionOwner> question_owner_;
    std::vector<std::wstring> row_readings_;  // each row of the saves list as a reader says it
    std::optional<ScreenReaderNotes> readers_;
    // Last, so that it goes first: the window's last messages still find everything above.
    OwnedWindow window_;
};

// The whole text of a control.
std::wstring window_text(HWND control);

}  // namespace cardferry::ui
