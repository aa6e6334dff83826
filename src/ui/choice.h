#pragma once

#include <string>
#include <vector>

namespace cardferry::ui {

// A choice among a few, asked in a dialog of command links, one per option (its first line the
// link, the text after its line break the link's note), and Cancel.
struct ChoiceRequest {
    std::string title;
    std::string instruction;
    std::string content;
    std::vector<std::string> options;
};

}  // namespace cardferry::ui
