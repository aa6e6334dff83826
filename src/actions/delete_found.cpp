#include "actions/delete_found.h"

#include "sources/open_source.h"
#include "write/delete_save.h"

namespace cardferry {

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
    Outcome outcome;
    outcome.done = delete_save(save, outcome.note, outcome.error, &outcome.kept);
    return outcome;
}

}  // namespace cardferry
