#pragma once

#include <string>

namespace cardferry::ui {

// A warning question asked before something is changed: what its dialog shows, and the text
// of the button that goes on. Cancel is the other button, and the default.
struct Question {
    std::string instruction;
    std::string content;
    std::string action;
};

}  // namespace cardferry::ui
