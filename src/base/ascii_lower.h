#pragma once

#include <string>

namespace cardferry {

// The text with the letters A to Z lower-cased, byte by byte, nothing else touched: how
// profile names and file extensions are compared, whatever the user's locale.
std::string ascii_lower(std::string text);

}  // namespace cardferry
