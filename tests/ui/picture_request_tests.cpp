// What picture mode reads from the environment.
#include <gtest/gtest.h>

#include "ui/picture_request.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

// Covers the two parsers of picture mode's settings, which treat bad input differently:
// parse_shot_size returns an empty optional, while parse_picture_of falls back to the main window.
TEST(ShotSize, TakesWidthXHeightAndIgnoresAnythingShort) {
    const auto size = parse_shot_size("1200x800");
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 1200);
    EXPECT_EQ(size->height, 800);
    // A missing separator, a missing number on either side and a wrong separator each reject the
    // whole text; no half-read size comes back.
    for (const char* bad : {"1200", "1200x", "x800", "", "1200*800", "big"}) {
        EXPECT_FALSE(parse_shot_size(bad).has_value()) << bad;
    }
    EXPECT_FALSE(parse_shot_size(nullptr).has_value());
}

TEST(PictureOf, NamesComparedExactly) {
    struct Case {
        const char* text;
        PictureOf of;
    } cases[] = {{"about", PictureOf::about},          {"delete", PictureOf::delete_confirmation},
                 {"export", PictureOf::export_dialog}, {"help", PictureOf::help},
                 {"About", PictureOf::main_window},    {"help ", PictureOf::main_window},
                 {"", PictureOf::main_window},         {"main", PictureOf::main_window},
                 {nullptr, PictureOf::main_window}};
    // "About" and "help " expect main_window, so neither case nor a trailing space is forgiven,
    // and null counts as no name.
    for (const Case& c : cases) {
        EXPECT_EQ(parse_picture_of(c.text), c.of) << (c.text ? c.text : "(none)");
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
