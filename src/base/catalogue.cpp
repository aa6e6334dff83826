/*
 * Chooses the language of the texts and looks each text up by its English form in tables compiled
 * into the program. match_language turns the system's preferred names into a Language,
 * set_language stores it in one variable, and both forms of tr read that variable at every call. A
 * missing table or entry leads back to the English text. fill comes after the lookup, since the
 * keys hold the numbered places and not the parts.
 */
#include "base/catalogue.h"

#include <algorithm>
#include <cstring>

#include "base/ascii_lower.h"
#include "base/catalogue_data.h"

namespace cardferry {

namespace {

// Plain shared state without a lock: set it before other threads call tr.
Language chosen = Language::en;

// The part of a system's language name that says the language and its country or script, in
// lower case with '-': "pt_BR.UTF-8" and "pt-BR" both "pt-br".
std::string plain_tag(std::string_view name) {
    // Without a '.' or '@' the search gives npos, and substr keeps the whole name.
    std::string tag(name.substr(0, name.find_first_of(".@")));
    std::replace(tag.begin(), tag.end(), '_', '-');
    return ascii_lower(tag);
}

// Most languages match on the part before the first '-', so "de-AT" gives German. Chinese and the
// pseudo-language need more of the tag.
std::optional<Language> match_one(std::string_view name) {
    const std::string tag = plain_tag(name);
    const std::string lang = tag.substr(0, tag.find('-'));
    if (lang == "en") return Language::en;
    if (lang == "de") return Language::de;
    if (lang == "es") return Language::es;
    if (lang == "ru") return Language::ru;
    // Portugal's Portuguese reads Brazil's well: the program's Portuguese serves both.
    if (lang == "pt") return Language::pt_br;
    if (lang == "zh") {
        // Traditional characters (Taiwan, Hong Kong, Macao) are another script: English, which
        // those players read more readily than Simplified Chinese, until one is written.
        const bool traditional = tag.find("-hant") != std::string::npos || tag == "zh-tw" ||
                                 tag == "zh-hk" || tag == "zh-mo";
        // A traditional tag falls through to nullopt, so match_language goes on to the next
        // preference: "zh-TW" then "de-DE" gives German.
        if (!traditional) return Language::zh_cn;
    }
    if (tag == "qps-ploc") return Language::pseudo;
    return std::nullopt;
}

const catalogue_data::Table* table_of(Language language) {
    for (std::size_t i = 0; i < catalogue_data::table_count; ++i)
        if (catalogue_data::tables[i].language == language) return &catalogue_data::tables[i];
    return nullptr;
}

}  // namespace

const std::vector<LanguageInfo>& languages() {
    static const std::vector<LanguageInfo> all{
        {Language::en, "en", "English"},
        {Language::de, "de", "Deutsch"},
        {Language::es, "es", "Espa\xc3\xb1ol"},
        {Language::pt_br, "pt-BR", "Portugu\xc3\xaas (Brasil)"},
        {Language::ru, "ru", "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9"},
        {Language::zh_cn, "zh-CN", "\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"},
        {Language::pseudo, "qps-ploc", "Pseudo-language"},
    };
    return all;
}

const LanguageInfo& language_info(Language language) {
    for (const LanguageInfo& info : languages())
        if (info.language == language) return info;
    // The fallback relies on English standing first in the list.
    return languages().front();
}

// Both sides are lower-cased, so "PT_br" finds "pt-BR". The whole code must match, unlike in
// match_language: "pt" or "de-DE" gives none.
std::optional<Language> language_of_code(std::string_view code) {
    std::string tag(code);
    std::replace(tag.begin(), tag.end(), '_', '-');
    tag = ascii_lower(tag);
    for (const LanguageInfo& info : languages())
        if (ascii_lower(info.code) == tag) return info.language;
    return std::nullopt;
}

Language match_language(const std::vector<std::string>& preferred) {
    for (const std::string& name : preferred) {
        // The POSIX "C" and "POSIX" locales say nothing of a language.
        if (name.empty() || name == "C" || name.rfind("C.", 0) == 0 || name == "POSIX") continue;
        if (const std::optional<Language> language = match_one(name)) return *language;
    }
    return Language::en;
}

void set_language(Language language) {
    chosen = language;
}

Language current_language() {
    return chosen;
}

// A binary search, so the entries must be sorted in the byte order that string_view compares by;
// one out of place could be missed. Null means that the language has no table or no such text.
const char* translation(Language language, std::string_view english) {
    const catalogue_data::Table* table = table_of(language);
    if (table == nullptr) return nullptr;
    const catalogue_data::Entry* end = table->entries + table->count;
    const catalogue_data::Entry* at = std::lower_bound(
        table->entries, end, english, [](const catalogue_data::Entry& e, std::string_view key) {
            return std::string_view(e.english) < key;
        });
    // lower_bound stops at the first key not less than the wanted one, which may be a different
    // text or the end.
    if (at == end || std::string_view(at->english) != english) return nullptr;
    return at->text;
}

// Returns either the argument itself or the table's text, so the argument must live as long as the
// result is used.
const char* tr(const char* english) {
    if (chosen == Language::en) return english;
    const char* text = translation(chosen, english);
    return text != nullptr ? text : english;
}

std::string tr(const std::string& english) {
    if (chosen == Language::en) return english;
    const char* text = translation(chosen, english);
    return text != nullptr ? std::string(text) : english;
}

// One pass over the text: "%2 of %1" with the parts "9" and "3" gives "3 of 9". Parts are not
// scanned again, so a '%' inside one stays as it is.
std::string fill(std::string_view text, std::initializer_list<std::string_view> parts) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9') {
                const auto n = static_cast<std::size_t>(next - '1');
                // A place numbered beyond the parts given is dropped from the result.
                if (n < parts.size()) out += *(parts.begin() + n);
                ++i;
                continue;
            }
        }
        // Also takes a '%' that ends the text or stands before anything but '%' and 1 to 9, such
        // as "%0".
        out += text[i];
    }
    return out;
}

const std::vector<const char*>& catalogue_keys() {
    static const std::vector<const char*> keys(catalogue_data::keys,
                                               catalogue_data::keys + catalogue_data::key_count);
    return keys;
}

}  // namespace cardferry
