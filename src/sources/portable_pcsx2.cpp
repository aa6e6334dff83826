/*
 * Tells whether a folder holds a portable PCSX2 and, if it does, where its memory cards are. Cheap
 * name tests come first, then a listing that looks for the program; only after both is the data
 * folder worked out and its settings read for card folders. portable_pcsx2_sources then turns
 * those folders into the cards inside them. An empty optional means no portable PCSX2, an empty
 * list one without cards.
 */
#include "sources/portable_pcsx2.h"

#include <string>
#include <system_error>

#include "base/ascii_lower.h"
#include "base/trim_text.h"
#include "os/file_reading.h"
#include "os/folder_listing.h"
#include "os/known_paths.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/pcsx2_folders.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool is_pcsx2_program(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    const std::string name = ascii_lower(utf8_from_path(entry.path().filename()));
    return name.find("pcsx2") != std::string::npos &&
           (ends_with(name, ".exe") || ends_with(name, ".appimage"));
}

bool holds_pcsx2_program(const fs::path& folder) {
    for (const fs::directory_entry& entry : list_folder(folder)) {
        if (is_pcsx2_program(entry)) return true;
    }
    return false;
}

// The folder a non-empty portable.txt names (its first line), or the program's folder.
fs::path data_folder(const fs::path& folder) {
    Bytes text;
    // With portable.ini alone, or a portable.txt that cannot be read, the data stays in the
    // program's folder.
    if (!read_whole_file_up_to(folder / "portable.txt", max_portable_txt_size, text)) return folder;
    std::string named(text.begin(), text.end());
    named = trim_text(named.substr(0, named.find_first_of("\r\n")));
    if (named.empty()) return folder;
    return named_folder(named, folder);
}

}  // namespace

std::optional<std::vector<fs::path>> portable_pcsx2_card_folders(const fs::path& folder) {
    // The two names first: most folders have neither, and then nothing is listed.
    if (!is_regular(folder / "portable.ini") && !is_regular(folder / "portable.txt"))
        return std::nullopt;
    if (!holds_pcsx2_program(folder)) return std::nullopt;
    const fs::path data = data_folder(folder);
    std::vector<fs::path> candidates;
    add_memory_card_settings(data / "inis" / "PCSX2.ini", data, candidates);
    // The default stands in only when the settings name no folder; named folders that are not
    // there do not bring it back.
    if (candidates.empty()) candidates.push_back(data / "memcards");
    std::vector<fs::path> kept;
    KnownPaths looked_in;
    for (const fs::path& candidate : candidates) {
        // Two settings may name the same folder; the repeat is dropped so that its cards are not
        // listed twice.
        if (is_folder(candidate) && looked_in.add_if_new(candidate)) kept.push_back(candidate);
    }
    return kept;
}

std::optional<std::vector<fs::path>> portable_pcsx2_sources(const fs::path& folder) {
    std::optional<std::vector<fs::path>> card_folders = portable_pcsx2_card_folders(folder);
    if (!card_folders) return std::nullopt;
    std::vector<fs::path> sources;
    for (const fs::path& cards : *card_folders)
        add_pcsx2_sources(cards, sources);
    return sources;
}

}  // namespace cardferry
