#pragma once

#include <string>
#include <vector>

namespace cardferry {

// A disc an export can be made for: the word of --disc, what the user is shown, the save
// folder that disc's game reads (the exported folder's and main file's name), and the disc's
// serial (SLUS-29174), after which devices that keep a card per game name its card.
struct DiscRow {
    std::string key;
    std::string label;
    std::string folder;
    std::string serial;
};

// The four released discs, in the order they are offered.
const std::vector<DiscRow>& disc_table();

// The disc's region as a sentence names it ("Europe"): the first word of its label.
std::string region_name(const DiscRow& disc);

// The row whose key is exactly `key`, or none.
const DiscRow* find_disc(const std::string& key);

}  // namespace cardferry
