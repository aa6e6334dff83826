#pragma once

// The system's save dialog that asks where a save file goes.
#include <windows.h>

#include <filesystem>
#include <optional>

#include "write/disc_table.h"

namespace cardferry::ui {

// Asks for the save file of the disc's save, the name preset to its save folder; the path
// then ends in .psu, .max or .cbs. None when cancelled or when the dialog cannot be made.
std::optional<std::filesystem::path> ask_save_file_path(HWND owner, const DiscRow& disc);

}  // namespace cardferry::ui
