#pragma once

#include <cstdint>

#include "ui/status_kind.h"

namespace cardferry::ui {

// A colour the window draws with: one of the system's colours (its index, as the system
// numbers them) or a colour of the program's own.
struct Colour {
    enum class From { system, own } from = From::system;
    int system_index = 0;                       // with From::system
    std::uint8_t red = 0, green = 0, blue = 0;  // with From::own

    bool operator==(const Colour& other) const;
};

// The system's colour indexes the window uses (the numbers of the system's colour table).
inline constexpr int system_window_text_colour = 8;  // COLOR_WINDOWTEXT
inline constexpr int system_gray_text_colour = 17;   // COLOR_GRAYTEXT

// The status line's text colour: green for a success and red for a warning, except in high
// contrast, where every colour is the user's chosen system colour and the words alone say
// what happened (they always do: "Made the profile ...", "Not imported: ...").
Colour status_text_colour(StatusKind kind, bool high_contrast);

// The text colour of a row of the saves list, a system colour in high contrast as always:
// the system's grey for a save that cannot be imported; false for a row the list draws in
// its own colour.
bool row_text_colour(bool ready, Colour& colour);

}  // namespace cardferry::ui
