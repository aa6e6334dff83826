#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// What a stored card change leaves for its caller beside its note.
struct ChangeKept {
    std::filesystem::path backup;  // the copy of the card as it was, once it is made
    // The sentence naming damage the change found elsewhere on the card and left as it was
    // ("BESCES-50501REZ/rez.ico on this card is damaged and was left as it was."); empty when
    // there was none.
    std::string left_damaged;
};

}  // namespace cardferry
