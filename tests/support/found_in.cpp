/*
 * Opens a source through the program's own open_source and returns a copy of the first save whose
 * folder name matches exactly, or throws when there is none.
 */
#include "support/found_in.h"

#include <stdexcept>
#include <vector>

#include "os/text.h"
#include "sources/open_source.h"

namespace cardferry::test {

Found found_in(const std::filesystem::path& source, const std::string& folder) {
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    open_source(source, found, looked_at);
    for (const Found& f : found) {
        if (f.folder == folder) return f;
    }
    throw std::runtime_error("no " + folder + " in " + utf8_from_path(source));
}

}  // namespace cardferry::test
