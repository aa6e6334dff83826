#include "actions/delete_found.h"

#include "os/text.h"
#include "sources/display_text.h"
#include "sources/open_source.h"
#include "write/delete_save.h"
#include "write/safe_write.h"

namespace cardferry {

namespace {

Outcome take_off_card(const Found& save) {
    Outcome outcome;
    outcome.done =
        delete_from_card(save.path, save.folder, outcome.note, outcome.error, &outcome.kept);
    return outcome;
}

// A save's folder on disk goes into the Recycle Bin, which can give it back.
Outcome recycle_folder(const std::filesystem::path& folder) {
    Outcome outcome;
    outcome.done = move_to_recycle_bin(folder, outcome.error);
    if (outcome.done) outcome.note = "its folder is in the Recycle Bin, which can restore it";
    return outcome;
}

}  // namespace

std::optional<Found> find_save_in(const std::filesystem::path& source, const std::string& folder) {
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    open_source(source, found, looked_at);
    for (Found& f : found) {
        // The record is moved out of the scan, not copied with its save.
        if (f.folder == folder) return std::optional<Found>(std::move(f));
    }
    return std::nullopt;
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
