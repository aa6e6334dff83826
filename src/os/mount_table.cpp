#include "os/mount_table.h"

#include <algorithm>
#include <cstddef>

namespace cardferry::os {

namespace {

bool is_octal(char c) {
    return c >= '0' && c <= '7';
}

// A field of the table with the kernel's octal escapes turned back into their bytes.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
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

std::vector<std::string> mount_points_inside(const std::string& table,
                                             const std::vector<std::string>& parents) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        if (end == std::string::npos) end = table.size();
        const std::string field = second_field(table.substr(start, end - start));
        start = end + 1;
        if (field.empty()) continue;
        const std::string point = unescaped(field);
        const std::size_t slash = point.rfind('/');
        if (slash == std::string::npos || slash + 1 == point.size()) continue;
        const std::string parent = point.substr(0, slash);
        if (std::find(parents.begin(), parents.end(), parent) == parents.end()) continue;
        // /run/media/USER is itself inside /run/media, where some systems mount it.
        if (std::find(parents.begin(), parents.end(), point) != parents.end()) continue;
        if (std::find(found.begin(), found.end(), point) == found.end()) found.push_back(point);
    }
    return found;
}

std::vector<std::string> removable_mount_points(const std::string& table, const std::string& user) {
    std::vector<std::string> parents;
    if (!user.empty()) {
        parents.push_back("/media/" + user);
        parents.push_back("/run/media/" + user);
    }
    parents.emplace_back("/media");
    parents.emplace_back("/run/media");
    return mount_points_inside(table, parents);
}

}  // namespace cardferry::os
