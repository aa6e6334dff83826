#include "sources/display_text.h"

#include <ctime>

#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

std::string format_saved_time(std::int64_t t) {
    if (t <= 0) return "time unknown";
    const std::time_t tt = static_cast<std::time_t>(t);
    const std::tm* local = std::localtime(&tt);  // one thread: the shared result is safe here
    if (local == nullptr) return "time unknown";
    char text[64];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local) == 0) return "time unknown";
    return text;
}

std::string last_component(const fs::path& path) {
    fs::path name = path.filename();
    if (name.empty() && path.has_relative_path()) name = path.parent_path().filename();
    return utf8_from_path(name);
}

}  // namespace cardferry
