#pragma once

// What the dialog tests need of a main window beyond what the dialogs use: making one with a
// game folder and sources, answering its pickers, and reading its status line.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/main_window_win32.h"
#include "ui/status_kind.h"

namespace cardferry::test {

// Makes the window shown, for this game folder and these sources, scanned and filled.
ui::MainWindow& open_main_window(const std::filesystem::path& game,
                                 const std::vector<std::filesystem::path>& sources);
void close_main_window();

// The paths the next picker returns (empty: cancelled), and the title it was asked with.
void answer_next_pick(const std::vector<std::filesystem::path>& paths);
std::wstring last_pick_title();

std::string status_text();
StatusKind status_kind();

// Selects the saves-list row of the found save of this folder from this source; false if none.
bool select_save(const std::string& folder, const std::filesystem::path& source);
bool select_profile(const std::string& name);
int save_row_count();

}  // namespace cardferry::test
