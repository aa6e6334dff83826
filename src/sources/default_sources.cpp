#include "sources/default_sources.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "base/trim_text.h"
#include "os/folder_listing.h"
#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/file_extension.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

bool is_source_extension(const std::string& ext) {
    for (const char* known :
         {".ps2", ".mcd", ".mc2", ".psu", ".max", ".cbs", ".sps", ".xps", ".psv"}) {
        if (ext == known) return true;
    }
    return false;
}

// "memcards\" and "memcards" name one folder, but Windows' C runtime cannot look at the first
// (its stat fails), so the test of the same object would count the two spellings as two
// folders and list their cards twice: a folder is taken without its trailing separators (a
// root such as C:\ keeps its own).
fs::path without_trailing_separators(fs::path folder) {
    while (folder.has_relative_path() && !folder.has_filename())
        folder = folder.parent_path();
    return folder;
}

// The MemoryCards folders that one PCSX2 settings file names in its [Folders] section.
void add_memory_card_settings(const fs::path& ini, const fs::path& base,
                              std::vector<fs::path>& candidates) {
    std::ifstream in(ini, std::ios::binary);
    bool in_folders = false;
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = trim_text(raw);
        if (line.empty()) continue;
        if (line[0] == '[') {
            in_folders = line == "[Folders]";
            continue;
        }
        if (!in_folders || line.compare(0, 11, "MemoryCards") != 0) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string value = trim_text(line.substr(equals + 1));
        if (value.empty()) continue;
        const fs::path folder = without_trailing_separators(path_from_utf8(value));
        candidates.push_back(folder.is_absolute() ? folder : base / folder);
    }
}

}  // namespace

std::vector<fs::path> default_sources_in(const fs::path& program,
                                         const std::vector<fs::path>& pcsx2s) {
    std::vector<fs::path> sources;
    if (!program.empty()) {
        for (const fs::directory_entry& entry : list_folder(program)) {
            std::error_code ec;
            if (entry.is_regular_file(ec) && is_source_extension(lowered_extension(entry.path()))) {
                sources.push_back(entry.path());
            }
        }
    }
    std::vector<fs::path> candidates;
    for (const fs::path& base : pcsx2s) {
        candidates.push_back(base / "memcards");
        add_memory_card_settings(base / "inis" / "PCSX2.ini", base, candidates);
        add_memory_card_settings(base / "inis" / "PCSX2_ui.ini", base, candidates);
    }

    // One folder under several spellings is looked in once: each candidate's identity on the
    // disk is asked for once; a folder whose identity cannot be had counts as a folder of its own.
    std::vector<fs::path> kept;
    std::vector<os::FileIdentity> kept_identities;
    for (const fs::path& candidate : candidates) {
        if (!is_folder(candidate)) continue;
        const std::optional<os::FileIdentity> identity = os::file_identity(candidate);
        if (identity) {
            if (std::find(kept_identities.begin(), kept_identities.end(), *identity) !=
                kept_identities.end())
                continue;
            kept_identities.push_back(*identity);
        }
        kept.push_back(candidate);
    }
    for (const fs::path& folder : kept) {
        for (const fs::directory_entry& entry : list_folder(folder)) {
            std::error_code ec;
            if (entry.is_regular_file(ec) || entry.is_directory(ec))
                sources.push_back(entry.path());
        }
    }
    return sources;
}

std::vector<fs::path> default_sources_in(const fs::path& program,
                                         const std::optional<fs::path>& pcsx2) {
    return default_sources_in(program,
                              pcsx2 ? std::vector<fs::path>{*pcsx2} : std::vector<fs::path>{});
}

std::vector<fs::path> default_sources() {
    // A PCSX2 from Flathub keeps its own folder beside the one a packaged PCSX2 uses; a
    // player may have both, or point one at the other.
    std::vector<fs::path> pcsx2s;
    for (const std::optional<fs::path>& place : {os::pcsx2_folder(), os::pcsx2_flathub_folder()}) {
        if (place) pcsx2s.push_back(*place);
    }
    // The folder that holds the running program (the game folder's own program_folder).
    return default_sources_in(os::executable_path().parent_path(), pcsx2s);
}

}  // namespace cardferry
