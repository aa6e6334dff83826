#pragma once

// The help window's text.
#include <string>
#include <vector>

#include "base/catalogue.h"

namespace cardferry::ui {

// The help window's title, its heading and its button, in English.
constexpr const char* help_title = en("Help - Cardferry");
constexpr const char* help_heading = en("How to use the ferrier");
constexpr const char* help_ok = en("OK");

// The lines in order; an empty string is an empty line.
const std::vector<std::string>& help_lines();

// The lines as the help window's edit control shows them: each followed by CR LF, the last
// one too. UTF-8.
std::string help_text();

}  // namespace cardferry::ui
