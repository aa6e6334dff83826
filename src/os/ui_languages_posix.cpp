#include "os/ui_languages.h"

#include <cstdlib>

namespace cardferry {

std::vector<std::string> preferred_ui_languages() {
    std::vector<std::string> out;
    // As gettext reads them: LANGUAGE's list first, then the first of the locale's variables
    // that is set, LC_ALL over LC_MESSAGES over LANG.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string names = list;
        std::size_t start = 0;
        while (start <= names.size()) {
            const std::size_t end = names.find(':', start);
            const std::string name = names.substr(start, end - start);
            if (!name.empty()) out.push_back(name);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            out.emplace_back(value);
            break;
        }
    }
    return out;
}

}  // namespace cardferry
