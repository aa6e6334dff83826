/*
 * Builds the About box's two texts from the program's constants and the current language, looking
 * the translations up at each call.
 */
#include "ui/about_texts.h"

#include "base/program_title.h"
#include "base/version.h"

namespace cardferry::ui {

std::string about_instruction() {
    return std::string(program_title) + "\n" + tr(program_tagline);
}

std::string about_content() {
    const LanguageInfo& language = language_info(current_language());
    return fill(tr(en("Version %1\nLanguage: %2 (%3)")),
                {program_version, language.name, language.code});
}

}  // namespace cardferry::ui
