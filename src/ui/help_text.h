#pragma once

// The help window's text.
#include <string>
#include <vector>

namespace cardferry::ui {

// The lines in order; an empty string is an empty line.
const std::vector<std::string>& help_lines();

// The lines as the help window's edit control shows them: each followed by CR LF, the last
// one too. UTF-8.
std::string help_text();

}  // namespace cardferry::ui
