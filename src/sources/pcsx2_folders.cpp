#include "sources/pcsx2_folders.h"

#include <optional>
#include <string>
#include <system_error>

#include "base/trim_text.h"
#include "os/file_reading.h"
#include "os/folder_listing.h"
#include "os/host.h"
#include "os/path_form.h"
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
    // Read as every outside file is, whole and only when it is a file: a pipe or a device of
    // that name gives nothing instead of a wait that never ends.
    Bytes bytes;
    if (!read_whole_file_up_to(ini, max_settings_size, bytes)) return;
    const std::string text(bytes.begin(), bytes.end());
    bool in_folders = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim_text(text.substr(start, end - start));
        start = end + 1;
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
        candidates.push_back(named_folder(value, base));
    }
}

fs::path named_folder(const std::string& value, const fs::path& base) {
    fs::path folder = path_from_utf8(value);
    if (!folder.is_absolute()) {
        // Under wine, the host's PCSX2 names its folders as Linux does ("/run/media/..."),
        // which wine's drives lead to; anything else relative lies inside base.
        const std::optional<fs::path> host =
            value[0] == '/' ? os::from_host_path(value) : std::nullopt;
        folder = host ? *host : base / folder;
    }
    return normal_form(folder);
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
