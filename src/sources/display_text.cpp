#include "sources/display_text.h"

#include <cstdio>
#include <optional>

#include "os/os.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

std::string format_saved_time(std::int64_t t) {
    if (t <= 0) return "time unknown";
    // The system's own local time (on Windows not the C runtime's, which a TZ variable misleads).
    const std::optional<os::CivilTime> local = os::local_civil_time(t);
    if (!local) return "time unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local->year, local->month,
                  local->day, local->hour, local->minute);
    return text;
}

std::string last_component(const fs::path& path) {
    fs::path name = path.filename();
    if (name.empty() && path.has_relative_path()) name = path.parent_path().filename();
    return utf8_from_path(name);
}

std::string kilobytes(std::uintmax_t bytes) {
    return std::to_string(bytes / 1024) + " KB";
}

}  // namespace cardferry
