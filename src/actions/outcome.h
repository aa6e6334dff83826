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
};

}  // namespace cardferry
