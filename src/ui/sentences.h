#pragma once

#include <string>

namespace cardferry::ui {

// Two sentences in one line: "first. Second." The second comes as the lower-case phrase an
// operation gives ("the card's copy as it was is Mcd001.ps2.bak") and starts with a capital
// here, after the full stop.
std::string join_sentences(const std::string& first, const std::string& second);

// The phrase as a sentence starts it: its first letter a capital where it is an ASCII one.
std::string capitalised(std::string phrase);

}  // namespace cardferry::ui
