// Where the help window's children go at a screen's density.
#include <gtest/gtest.h>

#include "ui/help_layout.h"
#include "ui/scaling.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

// 96 is the density at which sizes are not scaled, so the layout's own numbers can be checked here
// directly.
TEST(HelpLayout, At96TheTextFillsTheWindowBetweenTheTitleAndOk) {
    const HelpLayout l = layout_help_window(96);
    EXPECT_EQ(l.client.width, 620);
    EXPECT_EQ(l.client.height, 580);
    EXPECT_EQ(l.icon.left, 16);
    EXPECT_EQ(l.title.left, 76);
    EXPECT_EQ(l.title.top, 13);
    EXPECT_EQ(l.heading.top, 42);
    // From the title's left edge to the right margin: 620 - 76 - 16 = 528. The text has a margin
    // of 16 on both sides, which gives 588.
    EXPECT_EQ(l.title.width, 528);
    EXPECT_EQ(l.text.top, 80);
    EXPECT_EQ(l.text.width, 588);
    // The 40 is the button's height of 28 and a gap of 12, so the text ends at 524 and OK begins
    // at 536.
    EXPECT_EQ(l.text.bottom(), 580 - 16 - 40);
    EXPECT_EQ(l.ok.left, 620 - 16 - 100);
    EXPECT_EQ(l.ok.bottom(), 580 - 16);
}

TEST(HelpLayout, AtEveryDensityNothingOverlapsAndAllIsInside) {
    for (const int dpi : {96, 120, 144, 192}) {
        const HelpLayout l = layout_help_window(dpi);
        EXPECT_EQ(l.client.width, scaled(620, dpi));
        EXPECT_EQ(l.ok.width, scaled(100, dpi)) << dpi;
        EXPECT_EQ(l.ok.height, scaled(28, dpi)) << dpi;
        const Place all[] = {l.icon, l.title, l.heading, l.text, l.ok};
        for (std::size_t i = 0; i < std::size(all); ++i) {
            EXPECT_GE(all[i].left, 0) << dpi;
            EXPECT_LE(all[i].right(), l.client.width) << dpi;
            EXPECT_LE(all[i].bottom(), l.client.height) << dpi;
            // Starting at i + 1 compares each pair once and no place with itself.
            for (std::size_t j = i + 1; j < std::size(all); ++j) {
                // Two places are apart if one ends where the other begins, or before, in either
                // direction. Edges that touch are allowed.
                const bool apart = all[i].right() <= all[j].left || all[j].right() <= all[i].left ||
                                   all[i].bottom() <= all[j].top || all[j].bottom() <= all[i].top;
                EXPECT_TRUE(apart) << i << " and " << j << " at " << dpi;
            }
        }
        EXPECT_LE(l.text.bottom() + scaled(12, dpi), l.ok.top) << dpi;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
