#pragma once

#include "cardferry_version.h"

namespace cardferry {

// The project's version (CMakeLists.txt), shown in the usage text and the About box; the
// executable's version block takes the same value.
constexpr const char* program_version = CARDFERRY_VERSION_TEXT;

}  // namespace cardferry
