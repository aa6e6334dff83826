#include "ui/main_layout.h"

#include <algorithm>

#include "ui/scaling.h"

namespace cardferry::ui {

namespace {

// The columns' proportional widths given over to the texts they hold: a column whose longest
// text does not fit takes what it lacks from the room the others' texts leave (From's first,
// then State's, then Save's). A time cut short ("2003-01-05 09:…") says nothing, so the Saved
// column takes what it still lacks from the Save column, down to half that column's share;
// titles, states and sources cut short show whole in their row's tooltip. A need of 0 is not
// known: that column gives nothing.
void share_column_widths(std::array<int, saves_column_count>& widths,
                         const std::array<int, saves_column_count>& needs) {
    constexpr std::size_t save = 0, saved = 1;
    std::array<int, saves_column_count> room{};
    for (std::size_t c = 0; c < widths.size(); ++c)
        room[c] = needs[c] > 0 ? std::max(0, widths[c] - needs[c]) : 0;
    const int save_floor = widths[save] / 2;
    for (const std::size_t taker : {saved, save, std::size_t{2}, std::size_t{3}}) {
        int lacking = std::max(0, needs[taker] - widths[taker]);
        for (const std::size_t giver : {std::size_t{3}, std::size_t{2}, save, saved}) {
            if (giver == taker || lacking == 0) continue;
            const int given = std::min(lacking, room[giver]);
            widths[giver] -= given;
            room[giver] -= given;
            widths[taker] += given;
            lacking -= given;
        }
        if (taker == saved && lacking > 0) {
            const int given = std::min(lacking, std::max(0, widths[save] - save_floor));
            widths[save] -= given;
            room[save] = std::max(0, room[save] - given);
            widths[saved] += given;
        }
    }
}

}  // namespace

MainLayout layout_main_window(int width, int height, int dpi, int vscroll_width,
                              const std::array<int, saves_column_count>& needs) {
    auto s = [dpi](int n) { return scaled(n, dpi); };
    const int x = s(16);   // the margin all round
    const int r = s(180);  // the right column: profiles and Export
    const int g = s(12);   // the gap between the columns
    const int bh = s(26);  // the middle row of buttons
    const int a = width - x;
    const int d = width - 2 * x;
    const int j = d - r - g;  // the left column: the saves

    MainLayout l;
    l.icon = {x, x, s(48), s(48)};
    // The title ends where the subtitle begins.
    l.title = {x + s(60), x - s(3), d - s(60) - s(220), s(29)};
    l.subtitle = {x + s(60), x + s(26), d - s(60) - s(220), s(24)};
    l.help = {a - s(208), x, s(100), s(30)};
    l.about = {a - s(100), x, s(100), s(30)};

    const int y1 = x + s(66);
    l.folder_label = {x, y1 + s(4), s(90), s(20)};
    l.folder_field = {x + s(92), y1, d - s(92) - s(108), s(24)};
    l.browse = {a - s(100), y1 - s(1), s(100), bh};

    const int y2 = y1 + s(40);
    l.saves_label = {x, y2, j, s(20)};
    l.profiles_label = {a - r, y2, r, s(20)};

    // The lists take what the rows above and below leave, but stay tall enough to show rows.
    const int status_height = s(36);
    const int y3 = y2 + s(22);
    const int list_height =
        std::max(s(80), height - y3 - s(8) - bh - x - s(12) - status_height - s(10) - s(28));
    l.saves_list = {x, y3, j, list_height};
    l.profiles_list = {a - r, y3, r, list_height};

    const int y4 = y3 + list_height + s(8);
    l.export_button = {a - r, y4, r, bh};
    l.add_files = {x, y4, s(150), bh};
    l.add_folder = {x + s(158), y4, s(120), bh};
    l.refresh = {x + s(286), y4, s(110), bh};
    l.delete_button = {x + s(406), y4, s(150), bh};
    // The status line leaves room at its end for Undo, shown after a change it can undo. It
    // has two lines: a change done beside damage on a card names the damage after its own line.
    l.status = {x, y4 + bh + s(12), d - s(108), status_height};
    l.undo = {a - s(100), l.status.top - s(2), s(100), s(24)};

    const int yb = height - x - s(28);
    l.name_label = {x, yb + s(5), s(122), s(20)};
    l.name_field = {x + s(124), yb + s(2), s(180), s(24)};
    l.import_button = {x + s(314), yb, s(170), s(28)};
    l.close = {a - s(100), yb, s(100), s(28)};

    // The columns fill the list but for a vertical scroll bar; the last takes what the
    // divisions leave.
    const int w = j - (vscroll_width + s(4));
    l.columns[0] = w * 30 / 100;
    l.columns[1] = w * 17 / 100;
    l.columns[2] = w * 23 / 100;
    l.columns[3] = w - l.columns[0] - l.columns[1] - l.columns[2];
    share_column_widths(l.columns, needs);
    return l;
}

Size start_client_size(int dpi) {
    // 920: wide enough for a row's texts side by side, none cut short: a title of the game's
    // discs, its time, "Ready (the profile ... has this save)" with a name of the full 15
    // letters, and a card's name (some 650 pixels in the list's font at 96 dpi; the saves list
    // is 920 - 245 wide beside its scroll bar).
    return {scaled(920, dpi), scaled(580, dpi)};
}

int client_width_for_columns(int dpi, int vscroll_width,
                             const std::array<int, saves_column_count>& needs) {
    // The columns share what the client's width leaves them, less all the layout takes
    // beside them (the margins, the right column, the gap, the scroll bar): at a width of 0
    // they have that much less than nothing.
    const MainLayout none = layout_main_window(0, 0, dpi, vscroll_width);
    int width = 0;
    for (std::size_t c = 0; c < needs.size(); ++c)
        width += needs[c] - none.columns[c];
    return width;
}

Size min_client_size(int dpi) {
    // 780: the middle row of buttons (to Delete's right edge at 572) and the right column
    // (180 wide) with the gap of 12 and the margin of 16 between and beside them.
    return {scaled(780, dpi), scaled(460, dpi)};
}

}  // namespace cardferry::ui
