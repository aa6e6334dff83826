#pragma once

// The export dialog: which disc the card is played with, and where the save goes.
#include <windows.h>

#include <optional>
#include <string>

#include "ui/export_choice.h"

namespace cardferry::ui {

// Shows the dialog over `owner` for the profile, the disc of row `disc` preselected. None when
// it is cancelled (Cancel, Esc, the close box) or cannot be shown.
std::optional<ExportChoice> ask_export_target(HWND owner, HINSTANCE instance,
                                              const std::string& profile, int disc);

}  // namespace cardferry::ui
