#pragma once

// Drives the real main window inside the test process as a user's actions drive it: keys
// through the dialog-key handling of the message loop, characters into the focused field,
// clicks on rows and buttons, items dropped from the shell. Reads back what the user sees.
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/main_controls.h"
#include "ui/win32/main_window.h"
#include "ui/window_start.h"

namespace cardferry::test {

class WindowDriver {
  public:
    explicit WindowDriver(const ui::WindowStart& line);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    ui::MainWindow& window() { return *window_; }
    HWND hwnd() const { return window_->hwnd(); }
    // A control of the table, found by its id as a tool that drives the window finds it.
    HWND control(ui::MainControl c) const { return GetDlgItem(hwnd(), ui::main_control(c).id); }
    // The n-th control in creation order, counting from 0 (for those without an id).
    HWND child(int n) const;

    // Runs the message loop until no message waits, as the program's loop runs it.
    void pump();
    void press(WORD key, bool shift = false);
    void press_alt(char letter);  // Alt and a letter, as a user presses an access key
    void press_ctrl(WORD key);    // Ctrl held and the key pressed (Ctrl+A)
    void type(const std::string& text);
    void click(ui::MainControl c);
    void select_row(int row);
    void double_click_row(int row);
    void click_header(int column);
    void drop(const std::vector<std::filesystem::path>& paths);

    std::string status() const;
    std::string text_of(HWND control) const;
    std::string folder_field() const { return text_of(child(6)); }
    bool enabled(ui::MainControl c) const { return IsWindowEnabled(control(c)) != FALSE; }
    std::vector<std::vector<std::string>> rows() const;
    int selected_row() const;
    std::vector<int> selected_rows() const;
    std::vector<std::string> profiles() const;
    int profiles_top() const;
    RECT client_rect_of(HWND control) const;
    bool quit_posted() const { return quit_posted_; }

  private:
    std::unique_ptr<ui::MainWindow> window_;
    bool quit_posted_ = false;
};

}  // namespace cardferry::test
