#pragma once

#include <string>

namespace cardferry {

// UTF-16 to UTF-8 and back through the system's converter (code page 65001, no flags); a text
// that yields no characters gives an empty result.
std::string utf8_from_wide(const std::wstring& text);
std::wstring wide_from_utf8(const std::string& text);

}  // namespace cardferry
