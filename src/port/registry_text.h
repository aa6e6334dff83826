#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cardferry {

// The text form in which wine keeps a prefix's registry (user.reg, system.reg): the line
// "WINE REGISTRY Version 2", then for each key a section line "[Software\\Key] TIME" followed
// by its values, one a line: "Name"="text" for a plain string; str(2):"text" (an expandable
// string), hex:, dword: and the like for the other types. Strings use wine's escapes: \\, \",
// \n and the other letters of C, octal numbers and \x with up to four hex digits (a UTF-16
// unit).

// The largest file read: a prefix in use keeps several MiB in user.reg.
constexpr std::size_t max_registry_text_size = 64u << 20;

// The plain string value `name` of the key `key` (both compared without regard to the case of
// A to Z, as the registry compares them), as UTF-8; none when the key or the value is not there
// or the value is of another type. Throws Bad when the text is not such a file.
std::optional<std::string> registry_text_string(std::string_view text, std::string_view key,
                                                std::string_view name);

}  // namespace cardferry
