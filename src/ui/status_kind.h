#pragma once

namespace cardferry::ui {

// The colour class of the window's status line. The numbers are fixed.
enum class StatusKind { plain = 0, success = 1, warning = 2 };

}  // namespace cardferry::ui
