/*
 * Copies the game's discs into rows once, on first use; find_disc returns pointers into that
 * table, which stay valid until the program ends.
 */
#include "write/disc_table.h"

#include "card/game_discs.h"

namespace cardferry {

const std::vector<DiscRow>& disc_table() {
    static const std::vector<DiscRow> table = [] {
        std::vector<DiscRow> rows;
        for (const GameDisc& disc : game_discs())
            rows.push_back({disc.key, disc.label, disc.folder, disc.serial});
        return rows;
    }();
    return table;
}

const DiscRow* find_disc(const std::string& key) {
    for (const DiscRow& row : disc_table()) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

// A label without a space comes back whole, as find then gives npos.
std::string region_name(const DiscRow& disc) {
    return disc.label.substr(0, disc.label.find(' '));
}

}  // namespace cardferry
