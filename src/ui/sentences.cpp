#include "ui/sentences.h"

namespace cardferry::ui {

std::string join_sentences(const std::string& first, const std::string& second) {
    std::string next = second;
    // The phrases are the program's own English ones, each starting with a lower-case word.
    if (!next.empty() && next[0] >= 'a' && next[0] <= 'z')
        next[0] = static_cast<char>(next[0] - 'a' + 'A');
    return first + ". " + next + ".";
}

}  // namespace cardferry::ui
