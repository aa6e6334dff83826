#pragma once

// Which language the program speaks in a run: the window follows the user's languages unless
// --lang names one; the console speaks English unless --lang names another, so that scripts
// and the exact messages they read keep working (--json is the stable form for them).
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "base/catalogue.h"

namespace cardferry {

// The codes --lang takes, joined: "en|de|es|pt-BR|ru|zh-CN".
std::string language_codes(const std::string& between);

// The language --lang names; English without it; none for a code the program does not speak.
std::optional<Language> console_language(const CommandLine& line);

// The language --lang names where it names one the program speaks; otherwise the first of the
// user's languages (`preferred`, as the system names them) that it speaks; otherwise English.
Language window_language(const CommandLine& line, const std::vector<std::string>& preferred);

// What the console says for a --lang it does not know.
std::string unknown_language_message(const std::string& code);

}  // namespace cardferry
