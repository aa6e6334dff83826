#pragma once

namespace cardferry {

// Shown in the usage text; the executable's version block says the same (res/cardferry.rc).
constexpr const char* program_version = "0.1";

}  // namespace cardferry
