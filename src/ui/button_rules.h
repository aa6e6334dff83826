#pragma once

#include <filesystem>
#include <string>

#include "sources/found.h"

namespace cardferry::ui {

// Which of the main window's action buttons may be pressed. `selected` is the save of the
// selected row of the saves list, null when no row is selected.

// A save can be taken off a card image, a folder card or a save's folder; a save file is the
// save itself and is left to the user's file manager.
bool delete_enabled(const Found* selected);

// An import needs a save that can be imported, a game folder to put it in, and a name.
bool import_enabled(const Found* selected, const std::filesystem::path& game,
                    const std::string& typed_name);

bool export_enabled(const std::filesystem::path& game, bool profile_selected);

// True when the folder is set and is the game's.
bool have_game_folder(const std::filesystem::path& game);

}  // namespace cardferry::ui
