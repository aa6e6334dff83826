#pragma once

// The dialog of a card's earlier copies: one choice per copy, Put back and Move to the Recycle
// Bin, and Close.
#include <windows.h>

#include <optional>

#include "ui/copies_texts.h"

namespace cardferry::ui {

constexpr int put_back_button_id = 1001;
constexpr int recycle_copy_button_id = 1002;
constexpr int first_copy_radio = 2001;

// Shows the dialog over `owner`; none when it is closed (Close, Esc, the close box) or cannot
// be shown.
std::optional<CopiesAnswer> ask_copies(HWND owner, const CopiesRequest& request);

// The shell's window of the item's folder with the item selected; the folder alone where the
// shell cannot select it.
void show_in_folder(const std::filesystem::path& item);

}  // namespace cardferry::ui
