#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// How an action that changes something ended: done with a note for the user (which may be
// empty), or not done with the reason. Both are lower-case phrases that each front end puts
// into its own sentence.
struct Outcome {
    bool done = false;
    std::string note;
    std::string error;
    // A card image changed: the copy of the card as it was, which an undo puts back.
    std::filesystem::path kept;
    // A whole sentence the front end adds after its line: damage the change found elsewhere on
    // the card and left as it was. Empty when there was none.
    std::string left_damaged;
};

// A front end's line for a change done, with the sentence on damage left after it.
inline std::string with_left_damaged(std::string line, const Outcome& outcome) {
    if (!outcome.left_damaged.empty()) line += " " + outcome.left_damaged;
    return line;
}

}  // namespace cardferry
