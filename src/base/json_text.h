#pragma once

#include <string>

namespace cardferry {

// A JSON string literal of UTF-8 text, quotes included, in ASCII alone: every character past
// ASCII as \uXXXX (a surrogate pair above U+FFFF), the controls as \u00XX or their short
// escapes, so that a pipe of cmd or PowerShell 5.1, which may re-encode what passes it, keeps
// the document valid. A byte that begins no well-formed UTF-8 sequence stands for U+FFFD.
std::string json_string(const std::string& utf8);

}  // namespace cardferry
