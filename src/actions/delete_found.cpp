#include "actions/delete_found.h"

#include <algorithm>

#include "sources/open_source.h"
#include "write/delete_save.h"

namespace cardferry {

std::optional<Found> find_save_in(const std::filesystem::path& source, const std::string& folder) {
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    open_source(source, found, looked_at);
    const auto save = std::find_if(found.begin(), found.end(),
                                   [&](const Found& f) { return f.folder == folder; });
    if (save == found.end()) return std::nullopt;
    return std::optional<Found>(std::in_place, std::move(*save));
}

Outcome delete_found(const Found& save) {
    Outcome outcome;
    outcome.done = delete_save(save, outcome.note, outcome.error);
    return outcome;
}

}  // namespace cardferry
