#include <cstdio>

#include "app/console_commands.h"
#include "os/text.h"
#include "sources/default_sources.h"
#include "sources/display_text.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {
std::string right_aligned(std::size_t number) {
    char text[24];
    std::snprintf(text, sizeof text, "%2zu", number);
    return text;
}
}  // namespace

ScanResult run_list(const CommandLine& line, const fs::path& game, std::ostream& out) {
    out << "Game: " << utf8_from_path(game) << "\n\n";
    ScanResult scan;
    if (line.files.empty()) {
        // What the look for the default sources itself met (a drive that failed) comes first,
        // as it came first.
        DefaultSources defaults = find_default_sources();
        scan = scan_sources(defaults.sources);
        scan.looked_at.insert(scan.looked_at.begin(), defaults.looked_at.begin(),
                              defaults.looked_at.end());
    } else {
        scan = scan_sources(line.files);
    }

    const std::vector<std::size_t> ready = scan.ready();
    for (std::size_t n = 0; n < ready.size(); ++n) {
        const Found& f = scan.found[ready[n]];
        out << "  " << right_aligned(n + 1) << ". " << f.title << ", saved "
            << format_saved_time(f.saved) << "\n      from " << f.from << "\n";
    }
    if (ready.size() < scan.found.size()) {
        out << "\n  Found but cannot be imported:\n";
        for (const Found& f : scan.found) {
            if (!f.reason.empty())
                out << "    - " << f.title << " from " << f.from << ": " << f.reason << "\n";
        }
    }
    if (!scan.looked_at.empty()) {
        out << "\n  Also looked at:\n";
        for (const LookedAt& l : scan.looked_at)
            out << "    - " << l.label << ": " << l.reason << "\n";
    }
    if (ready.empty()) out << "\n  No save to import.\n";
    return scan;
}

}  // namespace cardferry
