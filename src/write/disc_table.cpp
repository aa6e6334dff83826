#include "write/disc_table.h"

namespace cardferry {

const std::vector<DiscRow>& disc_table() {
    static const std::vector<DiscRow> table{
        {"usa", "USA (SLUS-29174)", "BASLUS-29174NR2"},
        {"europe", "Europe v1.00 and v2.00 (SLES-58246)", "BESLES-58246NR2"},
        {"asia", "Asia (SLPM-69023)", "BISLPM-69023NR2"},
        {"korea", "Korea (SLPM-64410)", "BKSLPM-64410NR2"},
    };
    return table;
}

const DiscRow* find_disc(const std::string& key) {
    for (const DiscRow& row : disc_table()) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

}  // namespace cardferry
