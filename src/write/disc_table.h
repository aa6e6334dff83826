#pragma once

#include <string>
#include <vector>

namespace cardferry {

// A disc an export can be made for: the word of --disc, what the user is shown, and the save
// folder that disc's game reads (the exported folder's and main file's name).
struct DiscRow {
    std::string key;
    std::string label;
    std::string folder;
};

// The four released discs, in the order they are offered.
const std::vector<DiscRow>& disc_table();

// The row whose key is exactly `key`, or none.
const DiscRow* find_disc(const std::string& key);

}  // namespace cardferry
