#pragma once

// The window's texts in the player's language. Every text is keyed by its English form, which
// is the program's own and stays as it is: a language that lacks a text shows the English one.
// The translations are the po/ folder's, compiled into the program by the build.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardferry {

enum class Language { en, de, es, pt_br, ru, zh_cn, pseudo };

struct LanguageInfo {
    Language language;
    const char* code;  // as --lang takes it and About shows it: "pt-BR"
    const char* name;  // in its own words: "Português (Brasil)"
};

// Every language the program speaks, English first; the pseudo-language last, which is English
// made longer and accented, for seeing that a longer language fits.
const std::vector<LanguageInfo>& languages();
const LanguageInfo& language_info(Language language);

// The language of a code as --lang takes it ("pt-BR", "zh-CN"), in any case and with '_' for
// '-'; none for any other.
std::optional<Language> language_of_code(std::string_view code);

// The first of the user's preferred languages (as the system names them, "de-DE", "pt-BR",
// "zh-Hans-CN", "ru_RU.UTF-8") that the program speaks; English when none is.
Language match_language(const std::vector<std::string>& preferred);

// The language the texts are shown in; English until it is set, once, at the start.
void set_language(Language language);
Language current_language();

// Marks an English text of the catalogue where it is kept (in a table, as a constant) for
// the template's maker; it is looked up with `tr` where it is shown.
constexpr const char* en(const char* english) {
    return english;
}

// The text in the current language, or `english` itself where the language lacks it.
const char* tr(const char* english);
std::string tr(const std::string& english);
// The text in a given language, or none where that language lacks it.
const char* translation(Language language, std::string_view english);

// The text with its numbered places (%1 to %9) filled in with the parts, in whatever order the
// language puts them; "%%" is one '%'.
std::string fill(std::string_view text, std::initializer_list<std::string_view> parts);

// The catalogue's English texts, in the template's order.
const std::vector<const char*>& catalogue_keys();

}  // namespace cardferry
