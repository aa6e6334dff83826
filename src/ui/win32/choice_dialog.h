#pragma once

// A choice among a few, as command links of a task dialog.
#include <windows.h>

#include <cstddef>
#include <optional>

#include "ui/choice.h"

namespace cardferry::ui {

// The command links' ids: the first option's, then one more for each.
constexpr int first_choice_button = 300;

// Shows the request's options as command links over `owner`, with Cancel; the option pressed,
// none when the dialog is cancelled or cannot be shown.
std::optional<std::size_t> ask_choice(HWND owner, const ChoiceRequest& request);

}  // namespace cardferry::ui
