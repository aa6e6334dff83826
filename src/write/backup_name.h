#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// The names of a card's copies, kept beside it before each change: card.ps2.bak for the first,
// then card.ps2.bak2, card.ps2.bak3 ... Old copies are never overwritten.

// The name of the card's copy of that number, from 1.
std::filesystem::path backup_path(const std::filesystem::path& card, unsigned number);

// The name the next copy of a card gets: the first of those names that nothing has. This only
// chooses the name.
std::filesystem::path backup_path(const std::filesystem::path& card);

// The number of a copy whose name is the card's followed by `tail` (".bak", ".bak2"; lower
// case): 0 for a name no copy is given.
unsigned backup_number(const std::string& tail);

}  // namespace cardferry
