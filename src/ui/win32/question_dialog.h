#pragma once

// The warning question asked before a card, a folder or a file is changed.
#include <windows.h>

#include "ui/question.h"

namespace cardferry::ui {

// The button that goes on; Cancel is the other one, and the default.
constexpr int go_on_button = IDYES;

// Shows the question as a warning task dialog over `owner` and returns true exactly when the
// user pressed the action button. A dialog that cannot be shown counts as cancelled.
bool ask_question(HWND owner, const Question& question);

}  // namespace cardferry::ui
