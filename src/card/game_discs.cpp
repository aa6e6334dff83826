/*
 * Serves one compile-time table by reference, so every caller reads the same copy, valid for the
 * program's whole run.
 */
#include "card/game_discs.h"

namespace cardferry {

const std::array<GameDisc, 4>& game_discs() {
    // Each folder repeats its row's serial from byte 2: "BA" + "SLUS-29174" + "NR2".
    static constexpr std::array<GameDisc, 4> discs{{
        {"SLUS-29174", "USA", "USA (SLUS-29174)", "BASLUS-29174NR2", "usa"},
        {"SLES-58246", "Europe", "Europe v1.00 and v2.00 (SLES-58246)", "BESLES-58246NR2",
         "europe"},
        {"SLPM-69023", "Asia", "Asia (SLPM-69023)", "BISLPM-69023NR2", "asia"},
        {"SLPM-64410", "Korea", "Korea (SLPM-64410)", "BKSLPM-64410NR2", "korea"},
    }};
    return discs;
}

}  // namespace cardferry
