#pragma once

#include <filesystem>
#include <vector>

#include "actions/scan.h"

namespace cardferry::ui {

// What the window holds for its whole run: the current game folder, the sources the user
// added, what the last refresh found, and the disc of the last export. The window's logic owns
// it; everything else asks the logic.
struct WindowState {
    std::filesystem::path game;
    std::vector<std::filesystem::path> added;
    ScanResult scan;
    int last_export_disc = 0;
};

}  // namespace cardferry::ui
