#include "sources/pcsx2_folders.h"

#include <fstream>
#include <string>
#include <system_error>

#include "base/trim_text.h"
#include "os/folder_listing.h"
#include "os/text.h"
#include "sources/file_extension.h"

namespace cardferry {

namespace fs = std::filesystem;

// Windows' C runtime cannot look at "memcards\" (its stat fails), so the test of the same
// object would count the two spellings as two folders and list their cards twice.
fs::path without_trailing_separators(fs::path folder) {
    while (folder.has_relative_path() && !folder.has_filename())
        folder = folder.parent_path();
    return folder;
}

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

// A card's backups, which the program keeps beside the card it changed, are copies of the
// past, not cards of their own (listed, they would offer the old card's saves again, and a
// delete from one would back the backup up).
void add_pcsx2_sources(const fs::path& folder, std::vector<fs::path>& sources) {
    for (const fs::directory_entry& entry : list_folder(folder)) {
        std::error_code ec;
        if (entry.is_regular_file(ec)) {
            if (!is_backup_name(entry.path())) sources.push_back(entry.path());
        } else if (entry.is_directory(ec)) {
            sources.push_back(entry.path());
        }
    }
}

}  // namespace cardferry
