#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "sources/found.h"

namespace cardferry {

// What looking through a list of sources gave: the saves found, ready or not, in the order
// found, and the sources that held none.
struct ScanResult {
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;

    // The positions in `found` of the saves that can be imported, in order: save number n of
    // the listing (and of --import) is found[ready()[n - 1]].
    std::vector<std::size_t> ready() const;
    // The save numbered `number` (counting ready saves from 1), or none.
    const Found* ready_save(long long number) const;
};

// Opens every source in order (the default sources when the list is empty is the caller's
// choice). Errors while listing a folder are not caught: they go to the caller.
ScanResult scan_sources(const std::vector<std::filesystem::path>& sources);

}  // namespace cardferry
