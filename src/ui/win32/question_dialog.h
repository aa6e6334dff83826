#pragma once

// The warning question asked before a card, a folder or a file is changed.
#include <windows.h>

#include <string>

namespace cardferry::ui {

// The button that goes on; Cancel is the other one, and the default.
constexpr int go_on_button = IDYES;

// Shows a warning task dialog over `owner` (texts in UTF-8) and returns true exactly when the
// user pressed the action button. A dialog that cannot be shown counts as cancelled.
bool ask_confirmation(HWND owner, const std::string& instruction, const std::string& content,
                      const std::string& action);

}  // namespace cardferry::ui
