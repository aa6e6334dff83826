#include "actions/delete_found.h"

#include "actions/kept_outcome.h"

#include "os/path_status.h"
#include "os/text.h"
#include "sources/display_text.h"
#include "sources/open_source.h"
#include "sources/recognise_saves.h"
#include "write/delete_save.h"
#include "write/recycle_bin.h"

namespace cardferry {

namespace {

Outcome take_off_card(const Found& save) {
    Outcome outcome;
    ChangeKept kept;
    outcome.done = delete_from_card(save.path, save.folder, outcome.note, outcome.error, &kept);
    return with_kept(std::move(outcome), std::move(kept));
}

// A save's folder on disk goes into the Recycle Bin, which can give it back.
Outcome recycle_folder(const std::filesystem::path& folder) {
    Outcome outcome;
    outcome.done = move_to_recycle_bin(folder, outcome.error);
    if (outcome.done) outcome.note = "its folder is in the Recycle Bin, which can restore it";
    return outcome;
}

}  // namespace

SaveLookup look_for_save(const std::filesystem::path& source, const std::string& folder) {
    SaveLookup lookup;
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    open_source(source, found, looked_at);
    for (Found& f : found) {
        // The record is moved out of the scan, not copied with its save.
        if (f.folder == folder) {
            lookup.save = std::move(f);
            return lookup;
        }
    }
    // A source read whole that holds no save of the game has nothing to say beyond that, and
    // nor has a path where nothing is.
    if (found.empty() && !looked_at.empty() && looked_at.front().reason != no_game_save &&
        path_exists(source)) {
        const LookedAt& looked = looked_at.front();
        // A file that cannot be read at all is named, as the export names it.
        lookup.unreadable = looked.reason.rfind("cannot be read", 0) == 0
                                ? looked.short_label + " " + looked.reason
                                : looked.reason;
    }
    return lookup;
}

std::optional<Found> find_save_in(const std::filesystem::path& source, const std::string& folder) {
    return look_for_save(source, folder).save;
}

Outcome delete_found(const Found& save) {
    switch (save.kind) {
        case SourceKind::card_image:
            return take_off_card(save);
        case SourceKind::folder_card:
            return recycle_folder(save.path / path_from_utf8(save.folder));
        case SourceKind::save_folder:
            return recycle_folder(save.path);
        case SourceKind::save_file:  // not may_be_deleted
            break;
    }
    Outcome outcome;
    outcome.error =
        "a save file is not deleted here: it is the file " + last_component(save.path) + " itself";
    return outcome;
}

}  // namespace cardferry
