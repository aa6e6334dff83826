#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "actions/profile_saves.h"
#include "actions/scan.h"
#include "app/console_commands.h"
#include "app/listed_sources.h"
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

bool is_ready(const Found& f) {
    return f.reason.empty();
}
}  // namespace

ListedSources listed_sources(const CommandLine& line, ScanResult& scan) {
    ListedSources listed{line.files, {}};
    if (line.files.empty()) {
        DefaultSources defaults = find_default_sources();
        listed.sources = std::move(defaults.sources);
        scan.looked_at = std::move(defaults.looked_at);
        listed.card_folders = std::move(defaults.card_folders);
    }
    return listed;
}

ScanResult scan_listed(const CommandLine& line, const fs::path& game) {
    ScanResult scan;
    ListedSources listed = listed_sources(line, scan);
    scan_in_order(listed.sources, {}, std::move(listed.card_folders), scan);
    mark_profile_saves(game, scan.found);
    return scan;
}

ScanResult run_list(const CommandLine& line, const fs::path& game, std::ostream& out) {
    out << "Game: " << utf8_from_path(game) << "\n\n";
    // What the look for the default sources itself met (a drive that failed) comes first, as
    // it came first.
    ScanResult scan;
    ListedSources listed = listed_sources(line, scan);

    // The ready saves are numbered as they are found. Their lines are printed once every
    // source is read, so that a scan stopped by an error prints none of them.
    // A plain --list, which no import follows, lets each source's ready saves go once they are
    // numbered, before the next source is read: each holds its 70880 bytes, and over many cards
    // the fresh memory for keeping them all took most of the listing's time above reading the
    // files. The next source's saves take the memory they leave.
    const bool keep_ready = !line.list;
    // Each profile's save is read once, before the first source; every ready save is looked up.
    const ProfileSaves profiles(game);
    std::string ready_lines;
    std::size_t ready = 0;
    scan_in_order(listed.sources, {}, std::move(listed.card_folders), scan, [&](std::size_t first) {
        for (std::size_t i = first; i < scan.found.size(); ++i) {
            const Found& f = scan.found[i];
            if (!is_ready(f)) continue;
            ready_lines += "  " + right_aligned(++ready) + ". " + f.title + ", saved " +
                           format_saved_time(f.saved) + "\n      from " + f.from + "\n";
            if (std::string holder = profiles.holder(f.data); !holder.empty())
                ready_lines += "      the profile " + holder + " has this save\n";
        }
        if (!keep_ready) {
            const auto from = scan.found.begin() + static_cast<std::ptrdiff_t>(first);
            scan.found.erase(std::remove_if(from, scan.found.end(), is_ready), scan.found.end());
        }
    });

    out << ready_lines;
    if (std::any_of(scan.found.begin(), scan.found.end(),
                    [](const Found& f) { return !is_ready(f); })) {
        out << "\n  Found but cannot be imported:\n";
        for (const Found& f : scan.found) {
            if (!is_ready(f))
                out << "    - " << f.title << " from " << f.from << ": " << f.reason << "\n";
        }
    }
    if (!scan.looked_at.empty()) {
        out << "\n  Also looked at:\n";
        // A record without a reason is a whole sentence of its own.
        for (const LookedAt& l : scan.looked_at) {
            out << "    - " << l.label;
            if (!l.reason.empty()) out << ": " << l.reason;
            out << "\n";
        }
    }
    if (ready == 0) out << "\n  No save to import.\n";
    if (!keep_ready) return {};
    return scan;
}

}  // namespace cardferry
