#pragma once

#include "ui/main_layout.h"

namespace cardferry::ui {

// Where the help window's children go, in client pixels, and the size of its client area.
struct HelpLayout {
    Size client;
    Place icon, title, heading, text, ok;
};

// The help window at `dpi`: a client area of 620 × 580 at 96 dots per inch, every length scaled.
HelpLayout layout_help_window(int dpi);

// The same for a client area of that width and `height`, on a screen too low for the whole:
// the text takes what the rows above and below it leave, and scrolls.
HelpLayout layout_help_window(int dpi, int height);

// The lowest client area the help window is given: the heading, a few lines of the text and OK.
int least_help_height(int dpi);

}  // namespace cardferry::ui
