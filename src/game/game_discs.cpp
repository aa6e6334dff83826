/*
 * Holds the fixed table of the game's discs and answers from it: lookup by key, the boot file's
 * name, and joined lists of keys or labels. The lists follow the table's order, so reordering its
 * rows changes those texts too.
 */
#include "game/game_discs.h"

namespace cardferry {

const std::array<GameDisc, 4>& game_discs() {
    static constexpr std::array<GameDisc, 4> discs{{
        {"SLUS-29174", "USA", "USA (SLUS-29174)", "BASLUS-29174NR2", "usa"},
        {"SLES-58246", "Europe", "Europe v1.00 and v2.00 (SLES-58246)", "BESLES-58246NR2",
         "europe"},
        {"SLPM-69023", "Asia", "Asia (SLPM-69023)", "BISLPM-69023NR2", "asia"},
        {"SLPM-64410", "Korea", "Korea (SLPM-64410)", "BKSLPM-64410NR2", "korea"},
    }};
    return discs;
}

// The match is case-sensitive: "usa" finds a disc, "USA" gives nullptr. The pointer leads into the
// static table, so it stays valid and is not the caller's to free.
const GameDisc* find_disc(const std::string& key) {
    for (const GameDisc& disc : game_discs()) {
        if (key == disc.key) return &disc;
    }
    return nullptr;
}

std::string disc_startup(const GameDisc& disc) {
    std::string startup = disc.serial;
    const std::size_t hyphen = startup.find('-');
    if (hyphen != std::string::npos) startup[hyphen] = '_';
    // Every serial ends in five digits: the dot goes before the last two.
    startup.insert(startup.size() - 2, ".");
    return startup;
}

namespace {

// `field` picks the column to join. With ", " and " or " the keys give "usa, europe, asia or
// korea": `last` is used only before the final row.
std::string joined(const char* GameDisc::*field, const std::string& between,
                   const std::string& last) {
    std::string text;
    const std::array<GameDisc, 4>& discs = game_discs();
    for (std::size_t i = 0; i < discs.size(); ++i) {
        if (i > 0) text += i + 1 == discs.size() ? last : between;
        text += discs[i].*field;
    }
    return text;
}

}  // namespace

std::string disc_keys(const std::string& between, const std::string& last) {
    return joined(&GameDisc::key, between, last);
}

std::string disc_labels(const std::string& between, const std::string& last) {
    return joined(&GameDisc::label, between, last);
}

}  // namespace cardferry
