#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "actions/import_many.h"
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
    // The last import, of one save or of many, while Undo may take back the profiles it made:
    // until the next action, and only while each is as the import left it.
    std::optional<std::vector<MadeProfile>> undo_import;
};

}  // namespace cardferry::ui
