#include <cstdio>

#include "app/console_commands.h"
#include "os/text.h"
#include "sources/default_sources.h"
#include "sources/file_reading.h"
#include "sources/open_source.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {
std::string right_aligned(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", number);
    return text;
}
}  // namespace

std::vector<Found> run_list(const CommandLine& line, const fs::path& game, std::ostream& out) {
    out << "Game: " << utf8_from_path(game) << "\n\n";
    const std::vector<fs::path> sources = line.files.empty() ? default_sources() : line.files;
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    SourceScanner scanner;
    for (const fs::path& source : sources)
        scanner.open(source, found, looked_at);

    int number = 0;
    for (const Found& f : found) {
        if (!f.reason.empty()) continue;
        out << "  " << right_aligned(++number) << ". " << f.title << ", saved "
            << format_saved_time(f.saved) << "\n      from " << f.from << "\n";
    }
    bool header = false;
    for (const Found& f : found) {
        if (f.reason.empty()) continue;
        if (!header) out << "\n  Found but cannot be imported:\n";
        header = true;
        out << "    - " << f.title << " from " << f.from << ": " << f.reason << "\n";
    }
    if (!looked_at.empty()) {
        out << "\n  Also looked at:\n";
        for (const LookedAt& l : looked_at)
            out << "    - " << l.label << ": " << l.reason << "\n";
    }
    if (number == 0) out << "\n  No save to import.\n";
    return found;
}

}  // namespace cardferry
