/*
 * Checks that a save is recognised only when both its size and the little-endian word at its start
 * are 70880.
 */
#include "game/game_save.h"

#include <gtest/gtest.h>

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

Bytes save_of(std::size_t size, std::uint32_t first_word) {
    Bytes data(size, 0x5A);
    // Low byte first, so 70880 (0x114E0) becomes E0 14 01 00; the bound on size keeps the 3-byte
    // and empty cases from writing past their end.
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        data[i] = static_cast<std::uint8_t>(first_word >> (8 * i));
    return data;
}

TEST(GameSave, IsTheGamesLengthWithItsLengthInFront) {
    const struct {
        std::size_t size;
        std::uint32_t first_word;
        bool is_save;
    } cases[] = {
        {70880, 70880, true},  {70880, 0, false},     {70880, 70881, false}, {70881, 70880, false},
        {70879, 70880, false}, {70000, 70880, false}, {3, 70880, false},     {0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_game_save(save_of(c.size, c.first_word)), c.is_save)
            << c.size << " bytes, first word " << c.first_word;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
