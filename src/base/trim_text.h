#pragma once

#include <string>

namespace cardferry {

// The text without leading blanks and tabs and without trailing blanks, tabs, carriage returns
// and line feeds.
std::string trim_text(const std::string& text);

}  // namespace cardferry
