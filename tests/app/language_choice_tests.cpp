/*
 * Checks how the program settles on its language. The window follows --lang first and then the
 * user's preferred languages, with English when neither helps. The console looks at --lang alone,
 * and a code it does not know gives no language at all, so that the caller can show a message. On
 * systems other than Windows the preferred languages come from the locale variables, which the
 * last test sets itself.
 */
#include "app/language_choice.h"

#include <gtest/gtest.h>

#include "os/ui_languages.h"
#include "support/scoped_env.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// A command line with nothing but --lang set; an empty code stands for the option not being given.
CommandLine with_lang(const std::string& code) {
    CommandLine line;
    line.lang = code;
    return line;
}

TEST(LanguageChoice, TheWindowTakesLangOverTheUsersLanguages) {
    struct Case {
        const char* lang;
        std::vector<std::string> preferred;
        Language language;
    };
    const Case cases[] = {
        {"", {"de-DE", "en-US"}, Language::de},
        {"", {"fr-FR"}, Language::en},
        {"", {}, Language::en},
        {"ru", {"de-DE"}, Language::ru},
        {"en", {"zh-Hans-CN"}, Language::en},
        // A code it does not speak leaves the window to the user's languages.
        {"fr", {"es-ES"}, Language::es},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_language(with_lang(c.lang), c.preferred), c.language) << c.lang;
}

TEST(LanguageChoice, TheConsoleSpeaksEnglishUnlessLangNamesAnother) {
    EXPECT_EQ(console_language(with_lang("")), Language::en);
    EXPECT_EQ(console_language(with_lang("pt-BR")), Language::pt_br);
    EXPECT_EQ(console_language(with_lang("zh-CN")), Language::zh_cn);
    EXPECT_FALSE(console_language(with_lang("fr")).has_value());
    EXPECT_EQ(unknown_language_message("fr"),
              "--lang takes en, de, es, pt-BR, ru, zh-CN: fr is none of them.\n");
}

#ifndef _WIN32
TEST(LanguageChoice, TheUsersLanguagesAreTheLocalesOnLinux) {
    {
        // These three are held at null because they go before LANG: a value from the machine
        // running the tests would otherwise decide the result.
        test::ScopedEnv language("LANGUAGE", nullptr);
        test::ScopedEnv all("LC_ALL", nullptr);
        test::ScopedEnv messages("LC_MESSAGES", nullptr);
        test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(preferred_ui_languages(), std::vector<std::string>{"ru_RU.UTF-8"});
        EXPECT_EQ(window_language(CommandLine{}, preferred_ui_languages()), Language::ru);
    }
    {
        test::ScopedEnv language("LANGUAGE", "pt_BR:de");
        test::ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
        test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
        // LANGUAGE is split at its colon and comes first. LC_ALL follows and hides LANG, so ru_RU
        // does not appear.
        EXPECT_EQ(preferred_ui_languages(),
                  (std::vector<std::string>{"pt_BR", "de", "zh_CN.UTF-8"}));
        EXPECT_EQ(window_language(CommandLine{}, preferred_ui_languages()), Language::pt_br);
    }
}
#endif

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
