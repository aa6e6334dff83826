#pragma once

// The dialog of an export of several profiles at once: the disc the card is played with, and
// the kind of save file each profile becomes.
#include <windows.h>

#include <cstddef>
#include <optional>

#include "ui/export_many_texts.h"

namespace cardferry::ui {

// The format links' ids: the first, then one more for each format offered.
constexpr int first_export_many_link = 211;

// Shows the dialog over `owner` for that many profiles, the disc of row `disc` preselected. None
// when it is cancelled (Cancel, Esc, the close box) or cannot be shown.
std::optional<ExportManyChoice> ask_export_many(HWND owner, HINSTANCE instance,
                                                std::size_t profiles, int disc);

}  // namespace cardferry::ui
