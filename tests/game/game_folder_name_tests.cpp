#include "game/game_folder_name.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(GameFolderName, AcceptsTheGamesPatternOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"BASLUS-29174NR2", true},
        {"BESLES-58246NR2", true},
        {"BISLPM-69023NR2", true},
        {"BKSLPM-64410NR2", true},
        {"BXSCUS-97113NR2", true},
        {"BASLUS-29174RVX6", true},
        {"BASLUS-29174NR", false},
        {"BASLUS-29174NR22", false},
        {"BASLUS-29174RVX", false},
        {"BASLUS-29174nr2", false},
        {"AASLUS-29174NR2", false},
        {"BASLUS_29174NR2", false},
        {"BASLUS-2917XNR2", false},
        {"BESCES-50501REZ", false},
        {"", false},
        {"BASLUS-29174RVX66", false},
        {"BASLUS-29174XNR2", false},
        // Exactly a disc's pattern: 'B', a capital letter, four capital letters, '-', five
        // digits; a name mangled on the way is no save of the game.
        {"BAS-US-29174NR2", false},
        {"BASL-S-29174NR2", false},
        {"BaSLUS-29174NR2", false},
        {"B-SLUS-29174NR2", false},
        {"BAslus-29174NR2", false},
        {"BA1LUS-29174NR2", false},
        {"BASLU5-29174NR2", false},
        {"BAS LUS29174NR2", false},
        {"BZABCD-00000NR2", true},
        {"BASLUS-29174RVX6", true},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(is_game_folder_name(name), ok) << name;
    EXPECT_FALSE(is_game_folder_name(std::string("BASLUS-29174NR2\0", 16)));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
