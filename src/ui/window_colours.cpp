/*
 * Picks text colours for the status line and the saves list as Colour values, each using either a
 * system index or its own red, green and blue.
 */
#include "ui/window_colours.h"

namespace cardferry::ui {

namespace {

Colour system(int index) {
    Colour c;
    c.from = Colour::From::system;
    c.system_index = index;
    return c;
}

Colour own(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    Colour c;
    c.from = Colour::From::own;
    c.red = red;
    c.green = green;
    c.blue = blue;
    return c;
}

}  // namespace

// Only the fields that the kind uses count: two system colours of index 8 are equal whatever their
// red, green and blue hold.
bool Colour::operator==(const Colour& other) const {
    if (from != other.from) return false;
    if (from == From::system) return system_index == other.system_index;
    return red == other.red && green == other.green && blue == other.blue;
}

Colour status_text_colour(StatusKind kind, bool high_contrast) {
    if (high_contrast) return system(system_window_text_colour);
    switch (kind) {
        case StatusKind::success:
            return own(26, 127, 55);
        case StatusKind::warning:
            return own(196, 43, 28);
        case StatusKind::plain:
            break;
    }
    return system(system_window_text_colour);
}

// For a ready row, `colour` is left as the caller passed it.
bool row_text_colour(bool ready, Colour& colour) {
    if (ready) return false;
    colour = system(system_gray_text_colour);
    return true;
}

}  // namespace cardferry::ui
