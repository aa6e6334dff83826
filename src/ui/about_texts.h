#pragma once

// What the About box says: the program, its version and the language the window speaks.
#include <string>

#include "base/catalogue.h"

namespace cardferry::ui {

constexpr const char* about_title = en("About - Cardferry");

// The program's title over what it does.
std::string about_instruction();
// Its version, and the language chosen: its name in its own words and its code, which --lang
// takes ("Deutsch (de)").
std::string about_content();

}  // namespace cardferry::ui
