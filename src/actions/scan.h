#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "sources/default_sources.h"
#include "sources/found.h"
#include "sources/open_source.h"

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

// What reading one source alone gave, kept for the scan that follows at once: the window reads
// an item the user adds by itself, to tell whether it holds a save, and the scan after the
// adding takes this instead of reading the item a second time. `whole` is false when the
// reading broke off; such a read is never taken again.
struct SourceRead {
    std::filesystem::path path;
    ScanResult result;
    bool whole = true;
};

// Reads the sources in order into `result`, through one read buffer, with the notes of the
// drives' card folders: the one scan of the console's listing and of the window. A source read
// whole just before (in `read_before`, in the order given) is taken as it was. After each
// source, `after_each` (when given) is told where that source's saves begin in `result.found`:
// it may take them out again. An error while listing a folder leaves in `result` what was read
// until then and goes to the caller.
void scan_in_order(const std::vector<std::filesystem::path>& sources,
                   const std::vector<SourceRead>& read_before,
                   std::vector<DriveFolderCards> card_folders, ScanResult& result,
                   const std::function<void(std::size_t)>& after_each = {});

// Reads one source by itself and never stops: an error while listing its folders ends the
// reading, and the source's own LookedAt record (its path, the error's message, its name)
// says why.
// `scanner` is the one read buffer of the caller's items: fresh memory for each card's reading
// costs more than reading it.
SourceRead read_source(SourceScanner& scanner, const std::filesystem::path& path);

// The scan of a front end that keeps going whatever it meets (the window): the default
// sources that `defaults` gives (what their look itself met comes first among the sources
// looked at), then `added`, in order, each read anew but for those in `read_before` (taken as
// read, in the order given, where they come up). An error while the defaults are gathered, or
// while a folder is listed, is recorded as one LookedAt "looking for saves" with the error's
// message: defaults that cannot be gathered leave the added sources still read; a listing that
// breaks off ends the scan with what was read until then.
ScanResult scan_sources_noting_failure(const std::function<DefaultSources()>& defaults,
                                       const std::vector<std::filesystem::path>& added,
                                       const std::vector<SourceRead>& read_before);

}  // namespace cardferry
