#include "sources/open_source.h"

#include <optional>
#include <utility>

#include "card/card_format.h"
#include "card/card_reader.h"
#include "card/game_folder_name.h"
#include "os/file_reading.h"
#include "os/folder_listing.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/cbs_reader.h"
#include "sources/display_text.h"
#include "sources/max_reader.h"
#include "sources/portable_pcsx2.h"
#include "sources/psu_reader.h"
#include "sources/psv_reader.h"
#include "sources/recognise_saves.h"
#include "sources/sps_reader.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

bool starts_with(ByteSpan bytes, const char* text, std::size_t length) {
    return ByteView(bytes, "").starts_with(text, length);
}

// An erased card: flash memory reads as 0xFF until it is formatted.
bool is_erased_card(ByteSpan bytes) {
    if (bytes.size() < 0x800000) return false;
    for (std::size_t i = 0; i < 512; ++i) {
        if (bytes.data()[i] != 0xFF) return false;
    }
    return true;
}

void open_file_source(const fs::path& path, const std::string& p8, const std::string& n8,
                      FileBuffer& file, std::vector<Found>& found,
                      std::vector<LookedAt>& looked_at) {
    if (!file.read(path)) {
        looked_at.push_back({p8, "cannot be read", n8});
        return;
    }
    const ByteSpan bytes = file.bytes();
    open_file_bytes(path, bytes, is_max_file(bytes) ? file_time(path) : 0, found, looked_at);
}

}  // namespace

void open_file_bytes(const fs::path& path, ByteSpan bytes, std::int64_t file_mtime,
                     std::vector<Found>& found, std::vector<LookedAt>& looked_at) {
    const std::string p8 = utf8_from_path(path);
    const std::string n8 = last_component(path);
    // Readers fill a list of their own first, so that a source that fails part way gives
    // nothing but its reason.
    std::vector<Found> saves;
    std::vector<LookedAt> notes;
    try {
        if (starts_with(bytes, card_format::magic, card_format::magic_len)) {
            recognise_saves(saves, "card", path, SourceKind::card_image, read_card(bytes), 0,
                            notes);
        } else if (is_max_file(bytes)) {
            // A .max file keeps no time of its own: the file's is the save's.
            recognise_saves(saves, "Max Drive file", path, SourceKind::save_file, {read_max(bytes)},
                            file_mtime, notes);
        } else if (is_cbs_file(bytes)) {
            recognise_saves(saves, "CodeBreaker file", path, SourceKind::save_file,
                            {read_cbs(bytes)}, 0, notes);
        } else if (is_psu_file(bytes)) {
            recognise_saves(saves, "PSU file", path, SourceKind::save_file, {read_psu(bytes)}, 0,
                            notes);
        } else if (is_sps_file(bytes)) {
            // X-Port's .xps files are SharkPort files under another name.
            recognise_saves(saves, "SharkPort file", path, SourceKind::save_file, {read_sps(bytes)},
                            0, notes);
        } else if (is_psv_file(bytes)) {
            recognise_saves(saves, "PS3 save file", path, SourceKind::save_file, {read_psv(bytes)},
                            0, notes);
        } else if (is_erased_card(bytes)) {
            notes.push_back({p8, "an empty card, never formatted", n8});
        } else {
            notes.push_back({p8, "not a memory card or a save file this program knows", n8});
        }
    } catch (const Bad& bad) {
        looked_at.push_back({p8, bad.what(), n8});
        return;
    }
    for (Found& f : saves)
        found.push_back(std::move(f));
    for (LookedAt& l : notes)
        looked_at.push_back(std::move(l));
}

SaveFolder read_save_folder(const fs::path& folder) {
    SaveFolder result;
    result.name = last_component(folder);
    const fs::path main = folder / path_from_utf8(result.name);
    Bytes data;
    if (is_regular(main) && read_whole_file(main, data)) {
        result.files.push_back({result.name, std::move(data)});
        result.saved = file_time(main);
    }
    return result;
}

void open_source(const fs::path& path, std::vector<Found>& found,
                 std::vector<LookedAt>& looked_at) {
    SourceScanner().open(path, found, looked_at);
}

void SourceScanner::open(const fs::path& path, std::vector<Found>& found,
                         std::vector<LookedAt>& looked_at) {
    if (is_folder(path)) {
        if (const std::optional<std::vector<fs::path>> cards = portable_pcsx2_sources(path)) {
            for (const fs::path& card : *cards)
                open_one(card, found, looked_at);
            if (cards->empty()) {
                looked_at.push_back({"PCSX2 folder " + utf8_from_path(path), "no memory card in it",
                                     "PCSX2 folder " + last_component(path)});
            }
            return;
        }
    }
    open_one(path, found, looked_at);
}

void SourceScanner::open_one(const fs::path& path, std::vector<Found>& found,
                             std::vector<LookedAt>& looked_at) {
    const std::string p8 = utf8_from_path(path);
    const std::string n8 = last_component(path);
    if (!is_folder(path)) {
        open_file_source(path, p8, n8, file_, found, looked_at);
        return;
    }
    if (is_game_folder_name(n8)) {
        recognise_saves(found, "folder", path, SourceKind::save_folder, {read_save_folder(path)}, 0,
                        looked_at);
        return;
    }
    std::vector<SaveFolder> folders;
    for (const fs::directory_entry& entry : list_folder(path)) {
        const fs::path& sub = entry.path();
        if (is_folder(sub) && is_game_folder_name(utf8_from_path(sub.filename()))) {
            folders.push_back(read_save_folder(sub));
        }
    }
    recognise_saves(found, "folder card", path, SourceKind::folder_card, std::move(folders), 0,
                    looked_at);
}

}  // namespace cardferry
