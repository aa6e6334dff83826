#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "actions/scan.h"
#include "ui/restore_flow.h"

namespace cardferry::ui {

// What the window holds for its whole run: the current game folder, the sources the user
// added, what the last refresh found, and the disc of the last export. The window's logic owns
// it; everything else asks the logic.
struct WindowState {
    std::filesystem::path game;
    std::vector<std::filesystem::path> added;
    ScanResult scan;
    int last_export_disc = 0;
    // The last change, while Undo may put back the copy it kept: until the next action.
    std::optional<UndoOffer> undo;
};

}  // namespace cardferry::ui
