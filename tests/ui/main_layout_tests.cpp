// Where the main window's controls go for a size and a screen's dots per inch.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/main_layout.h"
#include "ui/scaling.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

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
    ASSERT_EQ(start.width, 920);
    ASSERT_EQ(start.height, 580);
    const MainLayout l = layout_main_window(start.width, start.height, 96, 17);
    EXPECT_EQ(l.saves_list.width, 696);
    EXPECT_EQ(l.saves_list.top, 144);
    EXPECT_EQ(l.saves_list.bottom(), 444);
    EXPECT_EQ(l.profiles_list.top, 144);
    EXPECT_EQ(l.profiles_list.bottom(), 444);
    EXPECT_EQ(l.refresh.top, 452);
    EXPECT_EQ(l.export_button.top, 452);
    EXPECT_EQ(l.status.top, 490);
    EXPECT_EQ(l.status.height, 36);
    EXPECT_EQ(l.import_button.top, 536);
    EXPECT_EQ(l.close.top, 536);
    EXPECT_EQ(l.close.right(), 904);
    EXPECT_EQ(l.about.right(), 904);
    EXPECT_EQ(l.profiles_list.right(), 904);
    EXPECT_EQ(l.status.width, 780);
    EXPECT_EQ(l.undo.left, 804);
    EXPECT_EQ(l.undo.right(), 904);
    EXPECT_EQ(l.title.left, 76);
    EXPECT_EQ(l.title.top, 13);
}

TEST(MainLayout, EveryLengthIsOneAndAHalfTimesAt144) {
    const Size start = start_client_size(144);
    EXPECT_EQ(start.width, 1380);
    EXPECT_EQ(start.height, 870);
    const MainLayout l = layout_main_window(start.width, start.height, 144, 26);
    EXPECT_EQ(l.browse.height, 39);  // s(26)
    EXPECT_EQ(l.title.top, 24 - 5);  // x - s(3), s(3) rounded up from 4.5
    EXPECT_EQ(l.icon.width, 72);
    EXPECT_EQ(l.saves_list.top, 24 + 99 + 60 + 33);
    EXPECT_EQ(l.close.bottom(), start.height - 24);
}

std::vector<std::pair<const char*, Place>> controls_of(const MainLayout& l) {
    return {{"icon", l.icon},
            {"title", l.title},
            {"subtitle", l.subtitle},
            {"help", l.help},
            {"about", l.about},
            {"folder label", l.folder_label},
            {"folder field", l.folder_field},
            {"browse", l.browse},
            {"saves label", l.saves_label},
            {"profiles label", l.profiles_label},
            {"saves list", l.saves_list},
            {"profiles list", l.profiles_list},
            {"export", l.export_button},
            {"add files", l.add_files},
            {"add folder", l.add_folder},
            {"refresh", l.refresh},
            {"delete", l.delete_button},
            {"status", l.status},
            {"undo", l.undo},
            {"name label", l.name_label},
            {"name field", l.name_field},
            {"import", l.import_button},
            {"close", l.close}};
}

bool overlap(const Place& a, const Place& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// Every size the window allows, from its smallest up, at the densities of common screens: no
// two controls overlap, every control lies inside the client area, and every button keeps the
// width its text was given.
TEST(MainLayout, NoTwoControlsOverlapAtAnySizeFromTheSmallestUp) {
    for (const int dpi : {96, 120, 144}) {
        const Size least = min_client_size(dpi);
        for (int width = least.width; width <= least.width + scaled(700, dpi); width += 7) {
            for (const int height : {least.height, least.height + 1, least.height + 333}) {
                const MainLayout l = layout_main_window(width, height, dpi, 17);
                const auto all = controls_of(l);
                for (std::size_t i = 0; i < all.size(); ++i) {
                    const Place& p = all[i].second;
                    EXPECT_TRUE(p.left >= 0 && p.top >= 0 && p.right() <= width &&
                                p.bottom() <= height && p.width > 0 && p.height > 0)
                        << all[i].first << " at " << width << "x" << height << ", " << dpi;
                    for (std::size_t j = i + 1; j < all.size(); ++j) {
                        EXPECT_FALSE(overlap(p, all[j].second))
                            << all[i].first << " and " << all[j].first << " at " << width << "x"
                            << height << ", " << dpi << " dpi";
                    }
                }
                for (const Place& button : {l.add_files, l.delete_button, l.export_button,
                                            l.import_button, l.help, l.browse, l.close}) {
                    EXPECT_GE(button.width, scaled(100, dpi)) << width << ", " << dpi;
                }
                EXPECT_EQ(l.close.bottom(), height - scaled(16, dpi)) << dpi;
            }
        }
    }
}

// Below the smallest size the middle row of buttons would run under the right-hand column.
TEST(MainLayout, TheSmallestSizeIsTheOneThatKeepsDeleteBesideTheRightColumn) {
    for (const int dpi : {96, 120, 144}) {
        const Size least = min_client_size(dpi);
        EXPECT_EQ(least.width, scaled(780, dpi));
        EXPECT_EQ(least.height, scaled(460, dpi));
        const MainLayout l = layout_main_window(least.width, least.height, dpi, 17);
        EXPECT_LT(l.delete_button.right(), l.export_button.left) << dpi;
        const MainLayout narrower = layout_main_window(scaled(720, dpi), least.height, dpi, 17);
        EXPECT_TRUE(overlap(narrower.delete_button, narrower.export_button)) << dpi;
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

TEST(MainLayout, AColumnTooNarrowForItsTextTakesWhatItNeedsFromTheSaveColumn) {
    // At the start size the Saved column is 104 wide; its times need 120 in some fonts.
    const MainLayout plain = layout_main_window(860, 580, 96, 17);
    ASSERT_EQ(plain.columns[0], 184);
    ASSERT_EQ(plain.columns[1], 104);
    ASSERT_EQ(plain.columns[2], 141);
    ASSERT_EQ(plain.columns[3], 186);
    struct Case {
        const char* what;
        std::array<int, 4> needs;
        std::array<int, 4> columns;
    } cases[] = {
        {"the needs met already", {100, 50, 60, 70}, plain.columns},
        {"the Saved column takes From's room first", {170, 120, 100, 100}, {184, 120, 141, 170}},
        {"then Save's down to half its share, after the room of the others",
         {190, 120, 141, 180},
         {174, 120, 141, 180}},
        {"only the Saved column's need known: from Save", {0, 120, 0, 0}, {168, 120, 141, 186}},
        {"State takes From's room, then Save's", {150, 100, 200, 150}, {161, 104, 200, 150}},
        {"nothing has room: Save gives the Saved column half",
         {1000, 1000, 1000, 1000},
         {92, 196, 141, 186}},
    };
    for (const Case& c : cases) {
        const MainLayout l = layout_main_window(860, 580, 96, 17, c.needs);
        EXPECT_EQ(l.columns, c.columns) << c.what;
        EXPECT_EQ(l.columns[0] + l.columns[1] + l.columns[2] + l.columns[3],
                  plain.columns[0] + plain.columns[1] + plain.columns[2] + plain.columns[3])
            << c.what;
    }
}

// Rows as a player with a full profile name meets them: the demo's titles, a time, a ready save
// a profile of 15 letters has already, and a card's name. The needs are those the window
// measures in its font at 96 dpi (Tahoma, with the list view's margins), scaled to each density.
// At the size the window opens with, and wider, no column's text is cut short.
TEST(MainLayout, AtTheStartSizeAReadySavesStateIsWholeBesideTitlesAndTimes) {
    const std::array<int, 4> needs_at_96 = {178, 98, 275, 99};
    for (const int dpi : {96, 120, 144, 192}) {
        std::array<int, 4> needs{};
        for (std::size_t c = 0; c < needs.size(); ++c)
            needs[c] = scaled(needs_at_96[c], dpi);
        const Size start = start_client_size(dpi);
        for (const int wider : {0, 1, 7, 100, 555}) {
            const int width = start.width + scaled(wider, dpi);
            const MainLayout l =
                layout_main_window(width, start.height, dpi, scaled(17, dpi), needs);
            for (std::size_t c = 0; c < needs.size(); ++c)
                EXPECT_GE(l.columns[c], needs[c])
                    << "column " << c << " at " << width << ", " << dpi;
        }
    }
}

// The same rows measured in a wider font than the one the start size was made for (DejaVu
// Sans, which wine draws in where it has no Tahoma), and with a name of 15 wide letters: at the
// width the window then opens with, every column's text is whole, and not a pixel less would
// do; where the start width holds them already, it is the start width.
TEST(MainLayout, TheWidthForTheColumnsHoldsEveryTextWhole) {
    const std::array<std::array<int, 4>, 3> needs_at_96 = {
        {{178, 98, 275, 99}, {205, 113, 318, 114}, {178, 98, 352, 99}}};
    for (const int dpi : {96, 144, 192}) {
        for (const std::array<int, 4>& at_96 : needs_at_96) {
            std::array<int, 4> needs{};
            for (std::size_t c = 0; c < needs.size(); ++c)
                needs[c] = scaled(at_96[c], dpi);
            const int vscroll = scaled(17, dpi);
            const int height = start_client_size(dpi).height;
            const int width = client_width_for_columns(dpi, vscroll, needs);
            const MainLayout l = layout_main_window(width, height, dpi, vscroll, needs);
            for (std::size_t c = 0; c < needs.size(); ++c)
                EXPECT_GE(l.columns[c], needs[c]) << "column " << c << ", " << dpi;
            const MainLayout less = layout_main_window(width - 1, height, dpi, vscroll, needs);
            bool one_short = false;
            for (std::size_t c = 0; c < needs.size(); ++c)
                one_short = one_short || less.columns[c] < needs[c];
            EXPECT_TRUE(one_short) << dpi;
        }
        // The rows the start width was made for fit it.
        std::array<int, 4> usual{};
        for (std::size_t c = 0; c < usual.size(); ++c)
            usual[c] = scaled(needs_at_96[0][c], dpi);
        EXPECT_LE(client_width_for_columns(dpi, scaled(17, dpi), usual),
                  start_client_size(dpi).width)
            << dpi;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
