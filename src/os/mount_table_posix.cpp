/*
 * Picks mount points out of a mount table passed in as text, without touching the disk. Each line
 * is cut out, its second field taken raw and then unescaped, and the path kept when its parent is
 * among those asked for. Splitting must come before unescaping, since a decoded blank would end
 * the field too early.
 */
#include "os/mount_table.h"

#include <algorithm>
#include <cstddef>

namespace cardferry::os {

namespace fs = std::filesystem;

namespace {

bool is_octal(char c) {
    return c >= '0' && c <= '7';
}

// A field of the table with the kernel's octal escapes turned back into their bytes.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three octal digits must follow within the field, otherwise the backslash is copied as it
        // stands. \040 gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && is_octal(field[i + 1]) &&
            is_octal(field[i + 2]) && is_octal(field[i + 3])) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out += static_cast<char>(value);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The second blank-separated field of a line, or nothing.
std::string second_field(const std::string& line) {
    const std::size_t first_end = line.find(' ');
    if (first_end == std::string::npos) return {};
    const std::size_t start = first_end + 1;
    const std::size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::vector<fs::path> mount_points_inside(const std::string& table,
                                          const std::vector<fs::path>& parents) {
    std::vector<fs::path> found;
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        // A last line without a line feed runs to the table's end.
        if (end == std::string::npos) end = table.size();
        const std::string field = second_field(table.substr(start, end - start));
        start = end + 1;
        if (field.empty()) continue;
        const fs::path point(unescaped(field));
        // With /media/ann as a parent, /media/ann/STICK passes and /media/ann/STICK/sub does not.
        if (std::find(parents.begin(), parents.end(), point.parent_path()) == parents.end())
            continue;
        if (std::find(found.begin(), found.end(), point) == found.end()) found.push_back(point);
    }
    return found;
}

}  // namespace cardferry::os
