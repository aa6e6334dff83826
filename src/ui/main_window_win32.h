#pragma once

// The main window as the dialogs it opens see it: its handles, fonts and DPI, the window's
// state, and the few things a dialog asks the window to do afterwards. Only Win32 code
// includes this.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/status_kind.h"
#include "ui/window_state.h"

namespace cardferry::ui {

class MainWindow {
  public:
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

    void show_status(const std::string& text, StatusKind kind);
    void refresh_saves();
    void refill_profile_list();
    // The found-list index of the first selected row of the saves list, or -1.
    int selected_found_index() const;
    // The system's picker for one or many folders or files; empty when cancelled.
    std::vector<std::filesystem::path> pick_paths(bool folders, bool many,
                                                  const std::wstring& title);
};

}  // namespace cardferry::ui
