#include "ui/sentences.h"

namespace cardferry::ui {

std::string capitalised(std::string phrase) {
    // The phrases are the program's own, each starting with a lower-case word.
    if (!phrase.empty() && phrase[0] >= 'a' && phrase[0] <= 'z')
        phrase[0] = static_cast<char>(phrase[0] - 'a' + 'A');
    return phrase;
}

std::string join_sentences(const std::string& first, const std::string& second) {
    return first + ". " + capitalised(second) + ".";
}

}  // namespace cardferry::ui
