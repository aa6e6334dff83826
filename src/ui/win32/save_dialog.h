#pragma once

// The system's save dialog that asks where a save file goes.
#include <windows.h>

#include <optional>

#include "ui/pick_request.h"

namespace cardferry::ui {

// Shows the save dialog over `owner` as asked; the path as typed and the type chosen. None when
// cancelled or when the dialog cannot be made.
std::optional<SaveFileAnswer> ask_save_file(HWND owner, const SaveFileRequest& request);

}  // namespace cardferry::ui
