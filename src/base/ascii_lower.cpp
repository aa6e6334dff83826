/*
 * Lower-cases A to Z by a range test, so UTF-8 bytes pass unchanged.
 */
#include "base/ascii_lower.h"

namespace cardferry {

std::string ascii_lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace cardferry
