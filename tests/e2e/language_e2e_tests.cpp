// The console in the players' languages as its user meets it: English whatever the system's
// language, the results in another only when --lang names it.
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "support/import_cases.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::last_line;

// Checks which language the console speaks: without --lang the output is the same English text
// under each foreign system setting, and with it the closing result is in the language named while
// the listing stays English. on_card only builds the arguments and leaves the run to the tests,
// since one command is run under several environments. Bob is imported again and again into one
// game folder, so his profile has to be removed before each run.
class LanguageE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game);
        test::write_file(tmp / "Mcd001.ps2", test::ready_damaged_ready(true));
    }
    std::vector<std::string> on_card(const std::vector<std::string>& command) const {
        std::vector<std::string> args{"--game", arg(game), arg(tmp / "Mcd001.ps2")};
        args.insert(args.end(), command.begin(), command.end());
        return args;
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
};

// A German, a Russian and a Chinese system: scripts read what they read on an English one.
const std::vector<std::pair<std::string, std::string>> foreign_systems[] = {
    {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "de"}},
    {{"LANG", "ru_RU.UTF-8"}},
    {{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", "zh_CN:en"}},
};

TEST_F(LanguageE2e, WithoutLangTheConsoleSpeaksEnglishWhateverTheSystemsLanguage) {
    // A listing, an import that works and one that fails, since number 9 is beyond the ready saves
    // of the card.
    const std::vector<std::string> commands[] = {
        {"--list"}, {"--import", "1", "--name", "Bob"}, {"--import", "9", "--name", "Kim"}};
    for (const auto& command : commands) {
        fs::remove_all(game / "saves" / "Bob");
        const Outcome english = run(on_card(command));
        for (const auto& env : foreign_systems) {
            // Left in place, the profile made by the run before would make this import fail and
            // the outputs differ.
            fs::remove_all(game / "saves" / "Bob");
            const Outcome foreign = run(on_card(command), env);
            EXPECT_EQ(foreign.out, english.out) << env.front().second;
            EXPECT_EQ(foreign.exit_code, english.exit_code) << env.front().second;
        }
    }
    // The loop only shows that the runs agree; the exact sentence here, on a German system, shows
    // that it is English.
    EXPECT_EQ(last_line(run({"--game", arg(tmp / "nowhere"), "--list"}, foreign_systems[0]).out),
              arg(tmp / "nowhere") + " is not the game's folder (it has no data\\SLUS_291.74).\n");
}

TEST_F(LanguageE2e, LangSaysTheResultsInTheLanguageItNames) {
    struct Case {
        const char* code;
        const char* made;
    };
    // The expected sentences are spelled as UTF-8 bytes where they leave ASCII, so they do not
    // depend on how this source is read: C3 B3 is the accented o of creó.
    const Case cases[] = {
        {"de", "Das Profil Bob wurde angelegt.\n"},
        {"es", "Se cre\xc3\xb3 el perfil Bob.\n"},
        {"pt-BR", "O perfil Bob foi criado.\n"},
        {"ru",
         "\xd0\x9f\xd1\x80\xd0\xbe\xd1\x84\xd0\xb8\xd0\xbb\xd1\x8c Bob \xd1\x81\xd0\xbe\xd0"
         "\xb7\xd0\xb4\xd0\xb0\xd0\xbd.\n"},
        {"zh-CN", "\xe5\xb7\xb2\xe5\x88\x9b\xe5\xbb\xba\xe6\xa1\xa3\xe6\xa1\x88 Bob\xe3\x80\x82\n"},
        {"en", "Made the profile Bob.\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(game / "saves" / "Bob");
        const Outcome o = run(on_card({"--import", "1", "--name", "Bob", "--lang", c.code}));
        EXPECT_EQ(o.exit_code, 0) << c.code;
        EXPECT_EQ(last_line(o.out), c.made) << c.code;
        // The listing before it stays as scripts read it.
        EXPECT_EQ(o.out.rfind("Game: " + arg(game) + "\n\n   1. USA save", 0), 0u) << o.out;
    }
    const Outcome missing = run({"--game", arg(tmp / "nowhere"), "--list", "--lang", "de"});
    EXPECT_EQ(
        last_line(missing.out),
        arg(tmp / "nowhere") + " ist nicht der Ordner des Spiels (es fehlt data\\SLUS_291.74).\n");
}

TEST_F(LanguageE2e, ALanguageItDoesNotSpeakIsRefusedBeforeAnythingIsDone) {
    const Outcome o = run(on_card({"--import", "1", "--name", "Bob", "--lang", "fr"}));
    EXPECT_EQ(o.exit_code, 1);
    // The whole output is compared, so the refusal comes with no listing before it.
    EXPECT_EQ(o.out, "--lang takes en, de, es, pt-BR, ru, zh-CN: fr is none of them.\n");
    EXPECT_FALSE(fs::exists(game / "saves" / "Bob"));
    // --lang with no value after it is a mistake in the command line itself and gives 2, where a
    // value it does not take gives 1.
    EXPECT_EQ(run({"--list", "--lang"}).exit_code, 2);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
