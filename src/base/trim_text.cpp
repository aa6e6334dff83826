/*
 * Finds the first and last characters to keep and copies that span.
 */
#include "base/trim_text.h"

namespace cardferry {

std::string trim_text(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    // For " \n" the line feed stops the first search but not the second.
    if (last == std::string::npos || last < first) return {};
    return text.substr(first, last - first + 1);
}

}  // namespace cardferry
