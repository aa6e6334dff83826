#include "ui/help_layout.h"

#include "ui/scaling.h"

namespace cardferry::ui {

HelpLayout layout_help_window(int dpi) {
    return layout_help_window(dpi, scaled(580, dpi));
}

int least_help_height(int dpi) {
    return scaled(260, dpi);
}

HelpLayout layout_help_window(int dpi, int height) {
    auto s = [dpi](int n) { return scaled(n, dpi); };
    const int x = s(16);  // the margin all round
    HelpLayout l;
    l.client = {s(620), height};
    const int w = l.client.width;
    const int h = l.client.height;
    const int c = w - 2 * x;  // the width of the content
    l.icon = {x, x, s(48), s(48)};
    l.title = {x + s(60), x - s(3), c - s(60), s(29)};  // it ends where the heading begins
    l.heading = {x + s(60), x + s(26), c - s(60), s(24)};
    l.text = {x, x + s(64), c, h - s(64) - 2 * x - s(40)};
    l.ok = {w - x - s(100), h - x - s(28), s(100), s(28)};
    return l;
}

}  // namespace cardferry::ui
