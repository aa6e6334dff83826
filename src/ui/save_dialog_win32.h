#pragma once

// The system's save dialog that asks where a save file goes.
#include <windows.h>

#include <filesystem>
#include <optional>

#include "write/disc_table.h"

namespace cardferry::ui {

// What the user typed and which type was chosen (numbered from 1), before the extension rule.
struct TypedSaveName {
    std::filesystem::path path;
    int type_index = 1;
};

// The window tests cannot answer the system's save dialog from their thread; they put this
// in its place. Null: the real dialog.
using SaveDialogStandIn = std::optional<TypedSaveName> (*)(const DiscRow& disc);
void set_save_dialog_stand_in(SaveDialogStandIn stand_in);

// Asks for the save file of the disc's save, the name preset to its save folder; the path
// then ends in .psu, .max or .cbs. None when cancelled or when the dialog cannot be made.
std::optional<std::filesystem::path> ask_save_file_path(HWND owner, const DiscRow& disc);

}  // namespace cardferry::ui
