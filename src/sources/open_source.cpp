#include "sources/open_source.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "card/card_format.h"
#include "card/card_formatter.h"
#include "card/card_reader.h"
#include "game/game_folder_name.h"
#include "os/file_reading.h"
#include "os/folder_listing.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "sources/file_extension.h"
#include "sources/file_kinds.h"
#include "sources/portable_pcsx2.h"
#include "sources/recognise_saves.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

bool starts_with(ByteSpan bytes, const char* text, std::size_t length) {
    return ByteView(bytes, "").starts_with(text, length);
}

// What the listing says of a file that could not be read whole, after its name: the system's
// own reason where it refused the file, the size of one too large to be any card.
std::string unreadable_text(const ReadFailure& failure, const char* verb) {
    switch (failure.kind) {
        case ReadFailure::Kind::not_there:
            break;
        case ReadFailure::Kind::refused:
            return "cannot be read (" + failure.reason + ")";
        case ReadFailure::Kind::too_large:
            return verb + std::string("larger than any memory card (") +
                   std::to_string(failure.size) + " bytes)";
        case ReadFailure::Kind::broken_link:
            return "cannot be read (it is a link to something that is not there)";
        case ReadFailure::Kind::not_a_file:
            return "cannot be read (it is a pipe or a device, not a file)";
        case ReadFailure::Kind::changed:
            return "cannot be read (it changed while it was read)";
    }
    return "cannot be read";
}

void open_file_source(const fs::path& path, FileBuffer& file, std::vector<Found>& found,
                      std::vector<LookedAt>& looked_at) {
    if (!file.read(path)) {
        looked_at.push_back(
            {utf8_from_path(path), unreadable_text(read_failure(path), ""), last_component(path)});
        return;
    }
    const ByteSpan bytes = file.bytes();
    const SaveFormat* format = save_format_of(bytes);
    const bool time_wanted = format != nullptr && format->file_time_is_saves;
    open_file_bytes(path, bytes, time_wanted ? file_time(path) : 0, found, looked_at);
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
        } else if (const SaveFormat* format = save_format_of(bytes)) {
            recognise_saves(saves, format->label, path, SourceKind::save_file,
                            {format->read(bytes)}, format->file_time_is_saves ? file_mtime : 0,
                            notes);
        } else if (erased_card_form(bytes)) {
            notes.push_back(
                {p8, "an empty card, never formatted: an export onto it formats it first", n8});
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
    // Not there, or no file: the folder has no save file. A status that cannot be had at all
    // (a folder that may not be entered) is a main file that cannot be read.
    std::error_code ec;
    const fs::file_status status = fs::status(main, ec);
    if (!ec && !fs::is_regular_file(status)) return result;
    Bytes data;
    if (read_whole_file(main, data)) {
        result.files.push_back({result.name, std::move(data)});
        result.saved = file_time(main);
        return result;
    }
    const ReadFailure failure = read_failure(main);
    if (failure.kind != ReadFailure::Kind::not_there)
        result.unreadable = "its save file " + result.name + " " + unreadable_text(failure, "is ");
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
    if (!is_folder(path)) {
        open_file_source(path, file_, found, looked_at);
        return;
    }
    const std::string n8 = last_component(path);
    if (is_game_folder_name(n8)) {
        recognise_saves(found, "folder", path, SourceKind::save_folder, {read_save_folder(path)}, 0,
                        looked_at);
        return;
    }
    std::error_code cannot_open;
    const std::vector<fs::directory_entry> entries = list_folder(path, cannot_open);
    if (cannot_open) {
        looked_at.push_back(
            {utf8_from_path(path), "cannot be read (" + cannot_open.message() + ")", n8});
        return;
    }
    std::vector<SaveFolder> folders;
    std::vector<fs::path> cards;
    for (const fs::directory_entry& entry : entries) {
        const fs::path& sub = entry.path();
        std::error_code ec;
        if (is_folder(sub)) {
            if (is_game_folder_name(utf8_from_path(sub.filename())))
                folders.push_back(read_save_folder(sub));
        } else if (entry.is_regular_file(ec) && is_card_extension(lowered_extension(sub)) &&
                   !is_backup_name(sub)) {
            cards.push_back(sub);
        }
    }
    // A folder with no save folder of its own that holds card images (a copy of a loader's
    // VMC folder, one channel of a memory-card emulator's SD card) is those cards, one level
    // deep: each is read as a card of its own. The card's backups are copies of the past.
    if (folders.empty() && !cards.empty()) {
        for (const fs::path& card : cards)
            open_file_source(card, file_, found, looked_at);
        return;
    }
    recognise_saves(found, "folder card", path, SourceKind::folder_card, std::move(folders), 0,
                    looked_at);
}

}  // namespace cardferry
