#include "sources/recognise_saves.h"

#include <utility>

#include "game/game_discs.h"
#include "game/game_folder_name.h"
#include "game/game_save.h"
#include "os/text.h"
#include "sources/display_text.h"

namespace cardferry {

namespace {

// Judges one of the game's save folders: the reason it cannot be imported, or empty with the
// save's bytes moved into `data`.
std::string judge(SaveFolder& folder, Bytes& data) {
    if (folder.name.compare(folder_tag_at, std::string::npos, pre_release_tag) == 0) {
        return "a save of a pre-release version of the game, not of the released one the port "
               "plays";
    }
    if (!folder.unreadable.empty()) return folder.unreadable;
    SaveFile* main = nullptr;
    for (SaveFile& file : folder.files) {
        if (file.name == folder.name) main = &file;  // the last one of that name counts
    }
    if (main == nullptr) return "the folder has no save file " + folder.name + " in it";
    if (main->data.size() != game_save_len) {
        return "its save is " + std::to_string(main->data.size()) + " bytes, not the game's " +
               std::to_string(game_save_len);
    }
    // Of the right length, but not the game's: its first word is the save's own length.
    if (!is_game_save(main->data)) return "its save does not begin as the game's saves do";
    data = std::move(main->data);
    return {};
}

}  // namespace

std::string region_of(const std::string& folder_name) {
    std::string serial = folder_name.substr(folder_serial_at, folder_serial_len);
    for (const GameDisc& disc : game_discs()) {
        if (serial == disc.serial) return disc.region;
    }
    return serial;
}

void recognise_saves(std::vector<Found>& found, const std::string& kind_text,
                     const std::filesystem::path& source, SourceKind kind,
                     std::vector<SaveFolder> folders, std::int64_t fallback_time,
                     std::vector<LookedAt>& looked_at) {
    const std::string from = kind_text + " " + utf8_from_path(source);
    const std::string from_short = kind_text + " " + last_component(source);
    bool any = false;
    for (SaveFolder& folder : folders) {
        if (!is_game_folder_name(folder.name)) continue;
        any = true;
        Found f;
        f.path = source;
        f.folder = folder.name;
        f.kind = kind;
        f.from = from;
        f.from_short = from_short;
        f.title = region_of(folder.name) + " save (" + folder.name + ")";
        f.saved = folder.saved != 0 ? folder.saved : fallback_time;
        f.reason = judge(folder, f.data);
        found.push_back(std::move(f));
    }
    if (!any) looked_at.push_back({from, no_game_save, from_short});
}

}  // namespace cardferry
