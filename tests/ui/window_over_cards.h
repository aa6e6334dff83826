#pragma once

// The window's logic over a recording view, in a test folder of its own: a game folder, the
// cards a test writes with the helpers below, and the desktop's trash kept in the test's own
// folder (the Recycle Bin under wine is the system's).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "support/card_builder.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "ui/recording_view.h"
#include "ui/window_logic.h"

namespace cardferry::ui::test_window {

class WindowOverCards : public ::testing::Test {
  protected:
    // A card image holding one Europe save, saved at this time.
    static void write_europe_card(const std::filesystem::path& card, std::int64_t saved) {
        test::write_file(
            card, test::card_with({SaveFolder{
                      "BESLES-58246NR2", saved, {{"BESLES-58246NR2", test::game_save(3)}}}}));
    }

    // A folder card holding one USA save folder; the path of its main file.
    static std::filesystem::path write_usa_folder_card(const std::filesystem::path& folder_card) {
        const std::filesystem::path main = folder_card / "BASLUS-29174NR2" / "BASLUS-29174NR2";
        std::filesystem::create_directories(main.parent_path());
        test::write_file(main, test::game_save(5));
        return main;
    }

    // Selects the row of the save from this source, as a click does, without telling the logic
    // (which a click does): false when there is none.
    bool select(const std::filesystem::path& source) {
        for (std::size_t row = 0; row < view.rows.size(); ++row) {
            const Found* save = logic.save_at(view.rows[row].found_index);
            if (save != nullptr && save->path == source) {
                view.selected_row = static_cast<int>(row);
                return true;
            }
        }
        return false;
    }

    test::TempFolder temp;
#ifndef _WIN32
    test::ScopedEnv trash{"XDG_DATA_HOME", (temp / "data").string().c_str()};
#endif
    test::ScopedEnv no_name{"CARDFERRY_NAME", nullptr};
    std::filesystem::path game = temp / "game";
    bool pcsx2_running = false;
    RecordingView view;
    WindowLogic logic{view, [] { return DefaultSources{}; }, [this] { return pcsx2_running; }};
};

}  // namespace cardferry::ui::test_window
