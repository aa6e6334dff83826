#pragma once

// The languages the user prefers the programs' texts in, most preferred first, as the system
// names them: Windows' user interface languages ("de-DE", "zh-Hans-CN"), or on Linux the
// locale's variables ("de_DE.UTF-8"). Empty when the system says none.
#include <string>
#include <vector>

namespace cardferry {

std::vector<std::string> preferred_ui_languages();

}  // namespace cardferry
