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

// The widths the controls take for their texts: the English one at the least, more where a
// text needs it. A button's frame and its margins take 16 of it beside the text, the Help and
// About buttons' icons 20 more; a label's text fills it.
struct Widths {
    int help, about, folder_label, browse, r, add_files, add_folder, refresh, delete_button, undo,
        name_label, import_button, close;
};

Widths widths_for(int dpi, const ControlTextWidths& t) {
    auto s = [dpi](int n) { return scaled(n, dpi); };
    auto button = [&](int english, int text) { return std::max(s(english), text + s(16)); };
    auto icon_button = [&](int english, int text) { return std::max(s(english), text + s(36)); };
    auto label = [&](int english, int text) { return std::max(s(english), text + s(2)); };
    return {icon_button(100, t.help),
            icon_button(100, t.about),
            label(90, t.folder_label),
            button(100, t.browse),
            std::max({s(180), t.export_button + s(16), t.profiles_label + s(2)}),
            button(150, t.add_files),
            button(120, t.add_folder),
            button(110, t.refresh),
            button(150, t.delete_button),
            button(100, t.undo),
            label(122, t.name_label),
            button(170, t.import_button),
            button(100, t.close)};
}

}  // namespace

MainLayout layout_main_window(int width, int height, int dpi, int vscroll_width,
                              const std::array<int, saves_column_count>& needs,
                              const ControlTextWidths& texts) {
    auto s = [dpi](int n) { return scaled(n, dpi); };
    const Widths w = widths_for(dpi, texts);
    // What a control takes beyond its English width moves those after it in its row; English
    // takes nothing, and its places are the ones they always were.
    auto more = [&](int taken, int english) { return taken - s(english); };
    const int x = s(16);   // the margin all round
    const int r = w.r;     // the right column: profiles and Export
    const int g = s(12);   // the gap between the columns
    const int bh = s(26);  // the middle row of buttons
    const int a = width - x;
    const int d = width - 2 * x;
    const int j = d - r - g;  // the left column: the saves

    MainLayout l;
    l.icon = {x, x, s(48), s(48)};
    // The title ends where the subtitle begins.
    const int top_more = more(w.help, 100) + more(w.about, 100);
    l.title = {x + s(60), x - s(3), d - s(60) - s(220) - top_more, s(29)};
    l.subtitle = {x + s(60), x + s(26), d - s(60) - s(220) - top_more, s(24)};
    l.about = {a - w.about, x, w.about, s(30)};
    l.help = {a - s(208) - top_more, x, w.help, s(30)};

    const int y1 = x + s(66);
    const int label_more = more(w.folder_label, 90);
    l.folder_label = {x, y1 + s(4), w.folder_label, s(20)};
    l.browse = {a - w.browse, y1 - s(1), w.browse, bh};
    l.folder_field = {x + s(92) + label_more, y1,
                      d - s(92) - s(108) - label_more - more(w.browse, 100), s(24)};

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
    int row_more = more(w.add_files, 150);
    l.add_files = {x, y4, w.add_files, bh};
    l.add_folder = {x + s(158) + row_more, y4, w.add_folder, bh};
    row_more += more(w.add_folder, 120);
    l.refresh = {x + s(286) + row_more, y4, w.refresh, bh};
    row_more += more(w.refresh, 110);
    l.delete_button = {x + s(406) + row_more, y4, w.delete_button, bh};
    // The status line leaves room at its end for Undo, shown after a change it can undo. It
    // has two lines: a change done beside damage on a card names the damage after its own line.
    l.status = {x, y4 + bh + s(12), d - s(108) - more(w.undo, 100), status_height};
    l.undo = {a - w.undo, l.status.top - s(2), w.undo, s(24)};

    const int yb = height - x - s(28);
    const int name_more = more(w.name_label, 122);
    l.name_label = {x, yb + s(5), w.name_label, s(20)};
    l.name_field = {x + s(124) + name_more, yb + s(2), s(180), s(24)};
    l.import_button = {x + s(314) + name_more, yb, w.import_button, s(28)};
    l.close = {a - w.close, yb, w.close, s(28)};

    // The columns fill the list but for a vertical scroll bar; the last takes what the
    // divisions leave.
    const int cw = j - (vscroll_width + s(4));
    l.columns[0] = cw * 30 / 100;
    l.columns[1] = cw * 17 / 100;
    l.columns[2] = cw * 23 / 100;
    l.columns[3] = cw - l.columns[0] - l.columns[1] - l.columns[2];
    share_column_widths(l.columns, needs);
    return l;
}

Size start_client_size(int dpi, const ControlTextWidths& texts) {
    // 920: wide enough for a row's texts side by side, none cut short: a title of the game's
    // discs, its time, "Ready (the profile ... has this save)" with a name of the full 15
    // letters, and a card's name (some 650 pixels in the list's font at 96 dpi; the saves list
    // is 920 - 245 wide beside its scroll bar).
    const Size least = min_client_size(dpi, texts);
    return {std::max(scaled(920, dpi), least.width + scaled(140, dpi)), scaled(580, dpi)};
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

Size min_client_size(int dpi, const ControlTextWidths& texts) {
    // 780 in English: the middle row of buttons (to Delete's right edge at 572) and the right
    // column (180 wide) with the gap of 12 and the margin of 16 between and beside them. Longer
    // texts need more: the middle row, the folder's row (its label, a field of 100 at the
    // least, Browse...), the top row (a title of 200 at the least beside Help and About) and the
    // bottom row (the name's label and field, Import, Close).
    auto s = [dpi](int n) { return scaled(n, dpi); };
    const Widths w = widths_for(dpi, texts);
    const int x = s(16);
    const int middle = s(780) + (w.add_files - s(150)) + (w.add_folder - s(120)) +
                       (w.refresh - s(110)) + (w.delete_button - s(150)) + (w.r - s(180));
    const int folder = x + w.folder_label + s(2) + s(100) + s(8) + w.browse + x;
    const int top = x + s(60) + s(200) + s(12) + w.help + s(8) + w.about + x;
    const int bottom =
        x + w.name_label + s(2) + s(180) + s(10) + w.import_button + s(10) + w.close + x;
    return {std::max({s(780), middle, folder, top, bottom}), s(460)};
}

}  // namespace cardferry::ui
