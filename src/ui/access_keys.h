#pragma once

#include <string>
#include <string_view>

namespace cardferry::ui {

// A text with its access key: the letter shown underlined while Alt is held. Alt and the
// letter press the button, or move the keyboard to the field or list a label names.
struct KeyedText {
    const char* text;  // as the user reads it, without the marker
    char key;          // its letter, upper case; 0 for none (OK, Cancel)
};

// The text as a control takes it: every '&' of its own doubled, and '&' before the key's
// letter, taken at the start of a word where one starts with it, else at its first place.
std::string with_access_key(std::string_view text, char key);

// A question's one action button ("Write over it", "Delete") takes its first letter; Cancel,
// the other button, has none.
std::string action_button_text(std::string_view action);

// The letter `with_access_key` marks, upper case, or 0 when the text does not hold it.
char access_key_of(std::string_view marked);

}  // namespace cardferry::ui
