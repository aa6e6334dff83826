#include "os/ui_languages.h"

#include <windows.h>

#include "os/text.h"
#include "os/wide_text_win32.h"

namespace cardferry {

std::vector<std::string> preferred_ui_languages() {
    ULONG count = 0;
    ULONG length = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0)
        return {};
    std::wstring names(length, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length)) return {};
    // One name after the other, each ended by a zero, the list by one more.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < names.size() && names[start] != L'\0') {
        const std::size_t end = names.find(L'\0', start);
        out.push_back(utf8_from_wide(names.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

}  // namespace cardferry
