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

// The text in the player's language as a control takes it: a translation marks its own
// letter with '&' (a letter of its own words); English, and a language that lacks the text,
// take `key` as `with_access_key` does.
std::string keyed_text(const KeyedText& text);

// A text that marks its own letter (a translation's) as it stands; any other as
// `with_access_key` marks it.
std::string marked_or_keyed(std::string_view text, char key);

// A question's one action button ("Write over it", "Delete") takes its first letter; Cancel,
// the other button, has none.
std::string action_button_text(std::string_view action);

// The letter `with_access_key` marks, upper case, or 0 when the text does not hold it.
char access_key_of(std::string_view marked);

}  // namespace cardferry::ui
