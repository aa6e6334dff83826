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

}  // namespace cardferry::ui
