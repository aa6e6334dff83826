// Where the windows open on screens of every size and density: inside the work area, never
// smaller than they can be.
#include "ui/window_place.h"

#include <gtest/gtest.h>

#include "ui/scaling.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

// The frame the system draws round a window's client area at a density: the caption and the
// sizing border (23 and 8 at 96, as Windows 10 has them, scaled).
Size outer_of(const Size& client, int dpi) {
    const int border = scaled(8, dpi);
    return {client.width + 2 * border, client.height + scaled(23, dpi) + 2 * border};
}

// A window of this outer size centred on the screen, as the main window asks to be.
ScreenRect centred(const Size& outer, const ScreenRect& screen) {
    const int left = screen.left + (screen.width() - outer.width) / 2;
    const int top = screen.top + (screen.height() - outer.height) / 2;
    return {left, top, left + outer.width, top + outer.height};
}

bool inside(const ScreenRect& r, const ScreenRect& work) {
    return r.left >= work.left && r.top >= work.top && r.right <= work.right &&
           r.bottom <= work.bottom;
}

// The main window at its start size on the screens players have, at their densities: inside
// the work area, as large as it can be there, never smaller than its smallest size.
TEST(WindowPlace, TheMainWindowOpensInsideItsScreensWorkArea) {
    struct Screen {
        const char* what;
        ScreenRect screen;
        ScreenRect work;
        int dpi;
    } screens[] = {
        {"1920x1080 at 96", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96},
        {"1920x1080 at 144", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 144},
        {"1920x1080 at 192", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 192},
        {"1920x1080 at 192, no taskbar", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 192},
        {"1600x1200 at 192", {0, 0, 1600, 1200}, {0, 0, 1600, 1160}, 192},
        {"1280x1024 at 144", {0, 0, 1280, 1024}, {0, 0, 1280, 984}, 144},
        {"1280x800 at 120, taskbar on top", {0, 0, 1280, 800}, {0, 40, 1280, 800}, 120},
        {"a second screen left of the first", {-2560, 0, 0, 1440}, {-2560, 0, 0, 1400}, 192},
        {"3840x2160 at 192", {0, 0, 3840, 2160}, {0, 0, 3840, 2100}, 192},
    };
    for (const Screen& s : screens) {
        const Size start = outer_of(start_client_size(s.dpi), s.dpi);
        const Size least = outer_of(min_client_size(s.dpi), s.dpi);
        const ScreenRect placed = fit_into_work_area(centred(start, s.screen), least, s.work);
        EXPECT_TRUE(inside(placed, s.work)) << s.what;
        EXPECT_EQ(placed.width(), std::min(start.width, s.work.width())) << s.what;
        EXPECT_EQ(placed.height(), std::min(start.height, s.work.height())) << s.what;
        EXPECT_GE(placed.width(), least.width) << s.what;
        EXPECT_GE(placed.height(), least.height) << s.what;
    }
}

// Where the smallest size does not fit, the window keeps it, its top left corner in the work
// area; a window that fits is only moved, its size kept; one that fits where it is stays.
TEST(WindowPlace, MovedAndShrunkOnlyAsFarAsItMustBe) {
    const ScreenRect work{0, 0, 1280, 1000};
    struct Case {
        const char* what;
        ScreenRect wanted;
        Size least;
        ScreenRect placed;
    } cases[] = {
        {"where it is", {100, 100, 900, 700}, {400, 300}, {100, 100, 900, 700}},
        {"off the top and the left", {-120, -21, 680, 579}, {400, 300}, {0, 0, 800, 600}},
        {"off the right and the bottom",
         {900, 700, 1700, 1300},
         {400, 300},
         {480, 400, 1280, 1000}},
        {"wider and higher, centred", {-200, -100, 1480, 1100}, {400, 300}, {0, 0, 1280, 1000}},
        {"its smallest size wider than the screen",
         {-300, 100, 1580, 700},
         {1576, 300},
         {0, 100, 1576, 700}},
        {"its smallest size higher", {0, -50, 800, 1150}, {400, 1100}, {0, 0, 800, 1100}},
        {"a dialog that keeps its size",
         {1100, 900, 1400, 1100},
         {300, 200},
         {980, 800, 1280, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit_into_work_area(c.wanted, c.least, work), c.placed) << c.what;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
