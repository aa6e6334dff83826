// The colours of the status line and the rows, with high contrast on and off.
#include <gtest/gtest.h>

#include "ui/window_colours.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

// Checks which colour the status line and a row's text get, by comparing whole Colour values built
// with two helpers. One helper sets just the index of a system colour and leaves the rest at its
// defaults, the other marks the colour as the program's own and fills in its three parts. The
// first test goes through three kinds of status with high contrast off and on, the second through
// both kinds of row.
Colour system_colour(int index) {
    Colour c;
    c.system_index = index;
    return c;
}

Colour own(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Colour c;
    c.from = Colour::From::own;
    c.red = r;
    c.green = g;
    c.blue = b;
    return c;
}

TEST(WindowColours, TheStatusLineIsGreenOrRedOnlyOutsideHighContrast) {
    struct Case {
        StatusKind kind;
        bool high_contrast;
        Colour colour;
    } cases[] = {
        {StatusKind::plain, false, system_colour(system_window_text_colour)},
        {StatusKind::success, false, own(26, 127, 55)},
        {StatusKind::warning, false, own(196, 43, 28)},
        {StatusKind::plain, true, system_colour(system_window_text_colour)},
        {StatusKind::success, true, system_colour(system_window_text_colour)},
        {StatusKind::warning, true, system_colour(system_window_text_colour)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(status_text_colour(c.kind, c.high_contrast) == c.colour)
            << static_cast<int>(c.kind) << " " << c.high_contrast;
}

TEST(WindowColours, RowsThatCannotBeImportedAreTheSystemsGrey) {
    // Unlike the grey expected below, so a write to it by the first call would show.
    Colour colour = own(1, 2, 3);
    EXPECT_FALSE(row_text_colour(true, colour));
    EXPECT_TRUE(colour == own(1, 2, 3));  // left as it was: the list's own colour
    ASSERT_TRUE(row_text_colour(false, colour));
    EXPECT_TRUE(colour == system_colour(system_gray_text_colour));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
