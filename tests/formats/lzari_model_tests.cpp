#include "formats/lzari_model.h"

#include <gtest/gtest.h>

namespace cardferry::lzari {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(LzariModel, StartsWithEveryCharacterCountedOnce) {
    const CharModel model;
    EXPECT_EQ(model.total(), 314u);
    for (int sym = 1; sym <= char_count; ++sym) {
        EXPECT_EQ(model.cum(sym), std::uint32_t(314 - sym));
        EXPECT_EQ(model.char_of(sym), sym - 1);
        EXPECT_EQ(model.symbol_of(sym - 1), sym);
    }
}

TEST(LzariModel, FindsTheSymbolWhoseShareHoldsTheValue) {
    const CharModel model;
    EXPECT_EQ(model.find(313), 1);  // cum(1) = 313
    EXPECT_EQ(model.find(312), 2);
    EXPECT_EQ(model.find(1), 313);
    EXPECT_EQ(model.find(0), 314);  // cum(314) = 0
}

TEST(LzariModel, MovesACountedSymbolInFrontOfItsEquals) {
    CharModel model;
    model.update(100);  // character 99; all counts are equal, so it moves to symbol 1
    EXPECT_EQ(model.char_of(1), 99);
    EXPECT_EQ(model.char_of(100), 0);
    EXPECT_EQ(model.symbol_of(99), 1);
    EXPECT_EQ(model.symbol_of(0), 100);
    EXPECT_EQ(model.total(), 315u);
    EXPECT_EQ(model.cum(1), 313u);

    model.update(1);  // already in front: nothing moves
    EXPECT_EQ(model.char_of(1), 99);
    EXPECT_EQ(model.total(), 316u);

    model.update(314);  // character 313 moves up to symbol 2, behind the more frequent 99
    EXPECT_EQ(model.char_of(2), 313);
    EXPECT_EQ(model.char_of(314), 1);
    EXPECT_EQ(model.symbol_of(313), 2);
    EXPECT_EQ(model.total(), 317u);
    EXPECT_EQ(model.cum(1), 314u);
    EXPECT_EQ(model.cum(2), 312u);
}

TEST(LzariModel, HalvesTheCountsWhenTheirTotalReachesTheLimit) {
    CharModel model;
    // 32453 counts bring the total from 314 to 32767, the limit.
    for (int n = 0; n < 32453; ++n)
        model.update(1);
    EXPECT_EQ(model.total(), 32767u);
    // The next update halves first (rounding up): symbol 1 goes from 32454 to 16227, the other
    // 313 stay at 1; then the new count is added.
    model.update(1);
    EXPECT_EQ(model.total(), 16227u + 313u + 1u);
    EXPECT_EQ(model.cum(1), 313u);
    EXPECT_EQ(model.cum(314), 0u);
    EXPECT_EQ(model.char_of(1), 0);
}

TEST(LzariModel, PositionTableFavoursNearMatches) {
    EXPECT_EQ(position_cum(4096), 0u);
    EXPECT_EQ(position_cum(4095), 2u);   // 10000 / 4296
    EXPECT_EQ(position_cum(0), 28568u);  // the sum of 10000 / (i + 200) for i = 1 to 4096
    EXPECT_EQ(position_cum(0) - position_cum(1), 49u);  // 10000 / 201
    EXPECT_EQ(find_position(28567), 0);
    EXPECT_EQ(find_position(position_cum(1)), 0);
    EXPECT_EQ(find_position(position_cum(1) - 1), 1);
    EXPECT_EQ(find_position(0), 4095);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::lzari
