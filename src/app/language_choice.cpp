/*
 * Settles the language of a run from --lang. An unknown code gives the console none, while the
 * window falls back to the user's own languages.
 */
#include "app/language_choice.h"

namespace cardferry {

std::string language_codes(const std::string& between) {
    std::string codes;
    for (const LanguageInfo& info : languages()) {
        // The pseudo-language is the translators' test, not a player's choice.
        if (info.language == Language::pseudo) continue;
        // Testing codes rather than a position keeps a separator from coming first even if the
        // skipped language heads the list.
        codes += (codes.empty() ? "" : between) + info.code;
    }
    return codes;
}

std::optional<Language> console_language(const CommandLine& line) {
    if (line.lang.empty()) return Language::en;
    return language_of_code(line.lang);
}

Language window_language(const CommandLine& line, const std::vector<std::string>& preferred) {
    if (const std::optional<Language> named = language_of_code(line.lang)) return *named;
    return match_language(preferred);
}

std::string unknown_language_message(const std::string& code) {
    return "--lang takes " + language_codes(", ") + ": " + code + " is none of them.\n";
}

}  // namespace cardferry
