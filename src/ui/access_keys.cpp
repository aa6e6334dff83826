/*
 * Writes and reads the '&' that marks a text's access key. In marked text a single '&' stands
 * before the key, and a doubled one shows as '&'. A mark the text already has wins over a key that
 * is passed in or picked.
 */
#include "ui/access_keys.h"

#include <algorithm>
#include <cctype>

#include "base/catalogue.h"

namespace cardferry::ui {

namespace {

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Digits count as letters here, so they can be keys and do not end a word.
bool is_letter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string with_access_key(std::string_view text, char key) {
    std::size_t at = std::string_view::npos;
    if (key != 0) {
        for (std::size_t i = 0; i < text.size() && at == std::string_view::npos; ++i) {
            // The start of a word is preferred: 's' in "Use saves" gives "Use &saves", not "U&se
            // saves".
            const bool word_start = i == 0 || !is_letter(text[i - 1]);
            if (word_start && upper(text[i]) == upper(key)) at = i;
        }
        if (at == std::string_view::npos) {
            for (std::size_t i = 0; i < text.size() && at == std::string_view::npos; ++i)
                if (upper(text[i]) == upper(key)) at = i;
        }
    }
    std::string marked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == at) marked += '&';
        if (text[i] == '&') marked += '&';
        marked += text[i];
    }
    return marked;
}

std::string marked_or_keyed(std::string_view text, char key) {
    // Marked text goes back untouched, since with_access_key would double its '&' and so lose the
    // mark.
    if (access_key_of(text) != 0) return std::string(text);
    return with_access_key(text, key);
}

std::string keyed_text(const KeyedText& text) {
    // A translation without a letter of its own takes the English one where it has it.
    return marked_or_keyed(tr(text.text), text.key);
}

std::string action_button_text(std::string_view action) {
    // A translation marks its own letter.
    if (access_key_of(action) != 0) return std::string(action);
    const auto letter = std::find_if(action.begin(), action.end(), is_letter);
    return with_access_key(action, letter == action.end() ? '\0' : *letter);
}

// Gives the key in upper case, or 0 when there is none; a lone '&' at the very end marks nothing.
char access_key_of(std::string_view marked) {
    for (std::size_t i = 0; i + 1 < marked.size(); ++i) {
        if (marked[i] != '&') continue;
        if (marked[i + 1] != '&') return upper(marked[i + 1]);
        ++i;  // a doubled '&' is one shown '&'
    }
    return 0;
}

}  // namespace cardferry::ui
