/*
 * Checks the translated texts and the choice among the languages. fill puts parts into the
 * numbered places of a text, match_language picks from a user's list of locales, and
 * language_of_code reads the stricter codes of --lang. tr looks a text up in the language in
 * force, which a LanguageScope sets for the length of a block. The English text serves as the key,
 * so it is also what is shown where a translation is lacking.
 */
#include "base/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/language_scope.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(Catalogue, FillsNumberedPlacesInTheLanguagesOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
        const char* filled;
    };
    const Case cases[] = {
        {"Exported %1 for %2 to %3.", {"Bob", "USA", "a.ps2"}, "Exported Bob for USA to a.ps2."},
        {"%3: %1 (%2)", {"Bob", "USA", "a.ps2"}, "a.ps2: Bob (USA)"},
        {"%1 and %1", {"x"}, "x and x"},
        {"100%% %1", {"done"}, "100% done"},
        // A part is put in as it is: a place in it is no place of the text.
        {"Made the profile %1.", {"%2"}, "Made the profile %2."},
        {"no places", {}, "no places"},
        {"%2 missing", {"one"}, " missing"},
        {"ends in %", {}, "ends in %"},
    };
    for (const Case& c : cases) {
        std::string filled;
        // The parts go to fill as a braced list, whose length is fixed where the call is written,
        // so each count needs its own call. The default branch reads three parts: a case must hold
        // none, one or three.
        switch (c.parts.size()) {
            case 0:
                filled = fill(c.text, {});
                break;
            case 1:
                filled = fill(c.text, {c.parts[0]});
                break;
            default:
                filled = fill(c.text, {c.parts[0], c.parts[1], c.parts[2]});
        }
        EXPECT_EQ(filled, c.filled) << c.text;
    }
}

TEST(Catalogue, MatchesThePlayersLanguages) {
    struct Case {
        std::vector<std::string> preferred;
        Language language;
    };
    const Case cases[] = {
        {{"de-DE"}, Language::de},
        {{"de_AT.UTF-8"}, Language::de},
        {{"es-MX"}, Language::es},
        {{"pt-BR"}, Language::pt_br},
        {{"pt-PT"}, Language::pt_br},
        {{"ru_RU.UTF-8"}, Language::ru},
        {{"zh-CN"}, Language::zh_cn},
        {{"zh-Hans-CN"}, Language::zh_cn},
        {{"zh_SG.UTF-8"}, Language::zh_cn},
        // Traditional characters are not the program's Chinese.
        {{"zh-TW"}, Language::en},
        {{"zh-Hant-HK"}, Language::en},
        {{"fr-FR"}, Language::en},
        {{"fr-FR", "es-ES"}, Language::es},
        {{"en-GB", "de-DE"}, Language::en},
        {{"C.UTF-8", "POSIX", "ru_RU.UTF-8"}, Language::ru},
        {{}, Language::en},
        {{"qps-ploc"}, Language::pseudo},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const std::string& n : c.preferred)
            names += n + " ";
        // The first entry that the program speaks wins: fr-FR is passed over for es-ES, while
        // en-GB ends the search before de-DE. C and POSIX name no language and are passed over
        // too.
        EXPECT_EQ(match_language(c.preferred), c.language) << names;
    }
}

TEST(Catalogue, TakesTheCodesOfLangInAnyCase) {
    const std::pair<const char*, Language> known[] = {
        {"en", Language::en},       {"de", Language::de},       {"es", Language::es},
        {"pt-BR", Language::pt_br}, {"pt_br", Language::pt_br}, {"ru", Language::ru},
        {"zh-CN", Language::zh_cn}, {"ZH-cn", Language::zh_cn}, {"qps-ploc", Language::pseudo},
    };
    for (const auto& [code, language] : known) {
        // Stops the test on an unknown code, since the next line reads the value.
        ASSERT_TRUE(language_of_code(code).has_value()) << code;
        EXPECT_EQ(*language_of_code(code), language) << code;
    }
    // No region is guessed or dropped here: "pt" and "de-DE" are refused, although match_language
    // takes pt-PT and de-DE.
    for (const char* code : {"", "pt", "zh", "de-DE", "fr", "english"})
        EXPECT_FALSE(language_of_code(code).has_value()) << code;
}

TEST(Catalogue, GivesTheEnglishTextWhereALanguageLacksIt) {
    const char* unknown = "A text no language has";
    for (const LanguageInfo& info : languages()) {
        LanguageScope scope(info.language);
        EXPECT_EQ(tr(unknown), unknown) << info.code;
        EXPECT_EQ(tr(std::string(unknown)), unknown) << info.code;
    }
}

TEST(Catalogue, EnglishIsTheKeyItself) {
    // With an empty table the loop below would pass without checking anything. No scope is opened
    // in this test, so it relies on English being in force.
    ASSERT_FALSE(catalogue_keys().empty());
    for (const char* key : catalogue_keys())
        EXPECT_EQ(tr(key), key);
}

TEST(Catalogue, ThePseudoLanguageIsLongerAndAccented) {
    LanguageScope scope(Language::pseudo);
    for (const char* key : catalogue_keys()) {
        const std::string shown = tr(key);
        if (std::strlen(key) == 0) continue;
        // Counted in bytes and rounded down: a key of 10 bytes must show at least 14, one of 7 at
        // least 9.
        EXPECT_GE(shown.size(), std::strlen(key) * 14 / 10) << key;
        // In UTF-8 0xC3 is the first byte of the letters U+00C0 to U+00FF, so finding it means
        // that an accented letter is there.
        EXPECT_NE(shown.find("\xc3"), std::string::npos) << key;
    }
}

TEST(Catalogue, EveryLanguageHasItsNameAndCode) {
    EXPECT_EQ(languages().front().language, Language::en);
    for (const LanguageInfo& info : languages()) {
        EXPECT_EQ(language_info(info.language).code, info.code);
        EXPECT_GT(std::strlen(info.name), 0u);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
