#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sources/found.h"
#include "ui/window_start.h"
#include "ui/window_state.h"
#include "ui/window_view.h"

namespace cardferry::ui {

// What the main window decides: the game folder it works with, the sources it reads, the rows
// and messages it shows, the buttons it enables and the import it makes. It acts on the
// window only through the view.
class WindowLogic {
  public:
    using SourceList = std::function<std::vector<std::filesystem::path>()>;

    // `defaults` gives the sources read on every refresh before the ones the user added.
    WindowLogic(WindowState& state, WindowView& view, SourceList defaults);

    // Once, after the controls exist: the game folder, the first scan, the files named on the
    // command line, the warning about a missing game folder, the name from CARDFERRY_NAME.
    void start(const WindowStart& line);

    void set_game_folder(const std::filesystem::path& folder);
    void choose_game_folder();

    // Reads every source again and refills the saves list and the status line.
    void refresh_saves();
    // Adds the paths that hold a save of the game to the user's sources, then refreshes.
    void add_sources(const std::vector<std::filesystem::path>& paths);
    void add_files();
    void add_folder();

    void refill_profile_list();
    void update_buttons();
    void update_export_button();

    // A row of the saves list has just become selected.
    void row_selected();
    void import_selected();

    // The save of the selected row, or null.
    const Found* selected_save() const;

  private:
    // What reading one added item gave, kept for the refresh that follows the adding.
    struct JustRead {
        std::filesystem::path path;
        ScanResult scan;
    };
    void refresh_saves_reusing(const std::vector<JustRead>& just_read);
    WindowState& state_;
    WindowView& view_;
    SourceList defaults_;
};

}  // namespace cardferry::ui
