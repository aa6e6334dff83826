#pragma once

#include "base/catalogue.h"

namespace cardferry {

// The program's title and what it does, as the usage text, the main window, the help window
// and the About box show them.
constexpr const char* program_title = "RVX Nightrun 2";
constexpr const char* program_tagline = en("PS2 Memory card game ferrier");

}  // namespace cardferry
