// Where the main window's controls go for a size and a screen's dots per inch.
#include <gtest/gtest.h>

#include "ui/main_layout.h"
#include "ui/scaling.h"

namespace cardferry::ui {
namespace {

TEST(Scaling, RoundsAsMulDivDoes) {
    struct Case {
        int n, dpi, expected;
    } cases[] = {{26, 96, 26},  {26, 144, 39}, {3, 144, 5},      {1, 144, 2}, {-3, 144, -5},
                 {16, 120, 20}, {5, 120, 6},   {860, 192, 1720}, {0, 144, 0}, {100, 72, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(scaled(c.n, c.dpi), c.expected) << c.n << " at " << c.dpi;
}

TEST(MainLayout, StartSizeAt96PlacesTheRowsWhereTheyBelong) {
    const Size start = start_client_size(96);
    ASSERT_EQ(start.width, 860);
    ASSERT_EQ(start.height, 580);
    const MainLayout l = layout_main_window(start.width, start.height, 96, 17);
    EXPECT_EQ(l.saves_list.width, 636);
    EXPECT_EQ(l.saves_list.top, 144);
    EXPECT_EQ(l.saves_list.bottom(), 460);
    EXPECT_EQ(l.profiles_list.top, 144);
    EXPECT_EQ(l.profiles_list.bottom(), 460);
    EXPECT_EQ(l.refresh.top, 468);
    EXPECT_EQ(l.export_button.top, 468);
    EXPECT_EQ(l.status.top, 506);
    EXPECT_EQ(l.import_button.top, 536);
    EXPECT_EQ(l.close.top, 536);
    EXPECT_EQ(l.close.right(), 844);
    EXPECT_EQ(l.about.right(), 844);
    EXPECT_EQ(l.profiles_list.right(), 844);
    EXPECT_EQ(l.status.width, 828);
    EXPECT_EQ(l.title.left, 76);
    EXPECT_EQ(l.title.top, 13);
}

TEST(MainLayout, EveryLengthIsOneAndAHalfTimesAt144) {
    const Size start = start_client_size(144);
    EXPECT_EQ(start.width, 1290);
    EXPECT_EQ(start.height, 870);
    const MainLayout l = layout_main_window(start.width, start.height, 144, 26);
    EXPECT_EQ(l.browse.height, 39);  // s(26)
    EXPECT_EQ(l.title.top, 24 - 5);  // x - s(3), s(3) rounded up from 4.5
    EXPECT_EQ(l.icon.width, 72);
    EXPECT_EQ(l.saves_list.top, 24 + 99 + 60 + 33);
    EXPECT_EQ(l.close.bottom(), start.height - 24);
}

// From the start size up; below it the middle row of buttons runs under Export.
TEST(MainLayout, NothingOverlapsAndTheBottomRowKeepsItsMargin) {
    for (const int dpi : {96, 120, 144}) {
        for (const Size size : {start_client_size(dpi), Size{2600, 1800}}) {
            const MainLayout l = layout_main_window(size.width, size.height, dpi, 17);
            const Place middle[] = {l.add_files, l.add_folder, l.refresh, l.delete_button};
            for (std::size_t i = 1; i < std::size(middle); ++i)
                EXPECT_LT(middle[i - 1].right(), middle[i].left) << dpi;
            EXPECT_LT(l.delete_button.right(), l.export_button.left) << dpi;
            EXPECT_LT(l.saves_list.right(), l.profiles_list.left) << dpi;
            EXPECT_LE(l.status.bottom(), l.import_button.top) << dpi;
            EXPECT_LT(l.name_field.right(), l.import_button.left) << dpi;
            EXPECT_LT(l.import_button.right(), l.close.left) << dpi;
            EXPECT_LT(l.title.right(), l.help.left) << dpi;
            EXPECT_LT(l.help.right(), l.about.left) << dpi;
            EXPECT_LT(l.folder_field.right(), l.browse.left) << dpi;
            EXPECT_EQ(l.close.bottom(), size.height - scaled(16, dpi)) << dpi;
        }
    }
}

TEST(MainLayout, ListsNeverGetShorterThan80) {
    for (const int dpi : {96, 144}) {
        const MainLayout l = layout_main_window(scaled(720, dpi), 100, dpi, 17);
        EXPECT_EQ(l.saves_list.height, scaled(80, dpi));
        EXPECT_EQ(l.profiles_list.height, scaled(80, dpi));
        EXPECT_EQ(l.refresh.top, l.saves_list.bottom() + scaled(8, dpi));
    }
}

TEST(MainLayout, ColumnsFillTheListBesideAScrollBar) {
    struct Case {
        int width, dpi, vscroll;
    } cases[] = {{860, 96, 17}, {861, 96, 17}, {1290, 144, 26}, {733, 120, 21}, {2000, 96, 0}};
    for (const Case& c : cases) {
        const MainLayout l = layout_main_window(c.width, 600, c.dpi, c.vscroll);
        const int w = l.saves_list.width - c.vscroll - scaled(4, c.dpi);
        EXPECT_EQ(l.columns[0], w * 30 / 100);
        EXPECT_EQ(l.columns[1], w * 17 / 100);
        EXPECT_EQ(l.columns[2], w * 23 / 100);
        EXPECT_EQ(l.columns[0] + l.columns[1] + l.columns[2] + l.columns[3], w) << c.width;
        EXPECT_GE(l.columns[3], w * 30 / 100);
    }
}

}  // namespace
}  // namespace cardferry::ui
