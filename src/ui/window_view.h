#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ui/save_rows.h"
#include "ui/status_kind.h"

namespace cardferry::ui {

// What the main window's logic needs of the window on the screen. The Win32 window is one;
// the tests give another that records what the user would see. Texts are UTF-8.
class WindowView {
  public:
    virtual ~WindowView() = default;

    virtual void show_status(const std::string& text, StatusKind kind) = 0;
    virtual void show_game_folder(const std::string& text) = 0;

    // Replaces every row of the saves list; with `select_first`, the first row is selected,
    // focused and scrolled into view.
    virtual void fill_saves(const std::vector<SaveRow>& rows, bool select_first) = 0;
    // The found-list index of the first selected row, or -1.
    virtual int selected_found_index() const = 0;

    // Replaces the profiles list (left without a selection) and disables Export.
    virtual void fill_profiles(const std::vector<std::string>& names) = 0;
    virtual bool profile_selected() const = 0;
    // Scrolls the profiles list so that the entry of this name is the top one, if it is there.
    virtual void scroll_profile_to_top(const std::string& name) = 0;

    virtual std::string name_text() const = 0;
    virtual void set_name_text(const std::string& text) = 0;
    virtual void focus_name_field() = 0;

    virtual void set_delete_enabled(bool enabled) = 0;
    virtual void set_import_enabled(bool enabled) = 0;
    virtual void set_export_enabled(bool enabled) = 0;

    // The wait cursor, shown while the sources are read.
    virtual void begin_wait() = 0;
    virtual void end_wait() = 0;

    // The system's picker; an empty list when cancelled.
    virtual std::vector<std::filesystem::path> pick(bool folders, bool many,
                                                    const std::string& title) = 0;
};

}  // namespace cardferry::ui
