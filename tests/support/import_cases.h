#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

// What the console's import is tried on, shared by the tests that call it in process and the
// ones that run the program: the same card and the same refusals, so the two cannot drift.
namespace cardferry::test {

// A card holding, in root order: a ready save (game_save(1)), a damaged one, and another ready
// one (game_save(3)); with `ecc`, every page carries its spare area.
Bytes ready_damaged_ready(bool ecc = false);

// An --import that is refused: the arguments besides the game folder and the card, and the
// report's last line. None of them makes a profile.
struct ImportRefusal {
    std::vector<std::string> args;
    std::string last_line;
};
const std::vector<ImportRefusal>& import_refusals();

// A report's last line, with its line feed.
std::string last_line(const std::string& out);

}  // namespace cardferry::test
