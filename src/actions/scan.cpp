/*
 * Reads a list of sources one after another into a single ScanResult. scan_sources_noting_failure
 * gathers the default sources, puts the added ones after them and hands the list to scan_in_order,
 * which opens each source or takes over a read made earlier by read_source. Positions tie the
 * parts together: card names and folder notes go by a source's place in the list, and a save's
 * number by its place among the ready ones.
 */
#include "actions/scan.h"

#include <exception>
#include <utility>

#include "os/text.h"
#include "sources/card_folder_notes.h"
#include "sources/open_source.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

constexpr const char* looking_for_saves = "looking for saves";

void append(ScanResult& to, const ScanResult& part) {
    to.found.insert(to.found.end(), part.found.begin(), part.found.end());
    to.looked_at.insert(to.looked_at.end(), part.looked_at.begin(), part.looked_at.end());
}

}  // namespace

std::vector<std::size_t> ScanResult::ready() const {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].reason.empty()) indexes.push_back(i);
    }
    return indexes;
}

// With ready saves at positions 0, 2 and 5, number 2 gives found[2]. The pointer leads into
// `found`, so it holds only until that vector is changed.
const Found* ScanResult::ready_save(long long number) const {
    const std::vector<std::size_t> indexes = ready();
    // The test for less than 1 comes first, so that no negative number reaches the unsigned cast
    // and turns into a huge one.
    if (number < 1 || static_cast<unsigned long long>(number) > indexes.size()) return nullptr;
    return &found[indexes[static_cast<std::size_t>(number - 1)]];
}

void scan_in_order(const std::vector<fs::path>& sources, const std::vector<SourceRead>& read_before,
                   std::vector<DriveFolderCards> card_folders, ScanResult& result,
                   const std::function<void(std::size_t)>& after_each) {
    SourceScanner scanner;
    // The names the devices give their cards, shown beside each card's saves.
    std::vector<std::string> names(sources.size());
    for (const DriveFolderCards& folder : card_folders) {
        // A folder with first = 3 and two names labels sources 3 and 4; names past the end of the
        // list are dropped.
        for (std::size_t i = 0; i < folder.names.size() && folder.first + i < names.size(); ++i)
            names[folder.first + i] = folder.names[i];
    }
    // This moves card_folders away, so the names have to be copied out before it.
    CardFolderNotes folder_notes(std::move(card_folders));
    std::size_t next = 0;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const fs::path& source = sources[s];
        const std::size_t first = result.found.size();
        // Only the entry at `next` is compared, so read_before must follow the order of the
        // sources: for sources A, B, C and reads of B and C, A is opened, then B and C are taken.
        if (next < read_before.size() && read_before[next].path == source &&
            read_before[next].whole) {
            append(result, read_before[next++].result);
        } else {
            // A read that broke off is stepped over, or it would keep the later entries from
            // matching; its source is opened anew.
            if (next < read_before.size() && read_before[next].path == source) ++next;
            const std::size_t looked_before = result.looked_at.size();
            scanner.open(source, result.found, result.looked_at);
            for (std::size_t l = looked_before; l < result.looked_at.size(); ++l) {
                if (result.looked_at[l].path.empty()) result.looked_at[l].path = source;
            }
            folder_notes.opened(s, looked_before, result.looked_at);
        }
        // Runs from `first`, so only this source's saves get the name, and before after_each,
        // which may remove some of them.
        if (!names[s].empty()) {
            for (std::size_t f = first; f < result.found.size(); ++f) {
                result.found[f].from += " (\"" + names[s] + "\")";
                result.found[f].from_short += " (\"" + names[s] + "\")";
            }
        }
        if (after_each) after_each(first);
    }
}

SourceRead read_source(SourceScanner& scanner, const fs::path& path) {
    SourceRead read{path, {}, true};
    try {
        scanner.open(path, read.result.found, read.result.looked_at);
        for (LookedAt& looked : read.result.looked_at) {
            if (looked.path.empty()) looked.path = path;
        }
    } catch (const std::exception& error) {
        // Saves found before the error stay in read.result; `whole` tells scan_in_order not to
        // take them over.
        read.whole = false;
        read.result.looked_at.push_back(
            {utf8_from_path(path), error.what(), utf8_from_path(path.filename()), path});
    }
    return read;
}

ScanResult scan_sources_noting_failure(const std::function<DefaultSources()>& defaults,
                                       const std::vector<fs::path>& added,
                                       const std::vector<SourceRead>& read_before) {
    ScanResult result;
    std::vector<fs::path> sources;
    std::vector<DriveFolderCards> card_folders;
    try {
        DefaultSources found = defaults();
        sources = std::move(found.sources);
        result.looked_at = std::move(found.looked_at);
        card_folders = std::move(found.card_folders);
    } catch (const std::exception& error) {
        result.looked_at.push_back({looking_for_saves, error.what(), ""});
    }
    // The added sources must come last: DriveFolderCards::first counts positions in this list, and
    // anything put before the defaults would shift the names onto other cards.
    sources.insert(sources.end(), added.begin(), added.end());
    // A folder whose listing breaks off stops the scan; what was read until then stays, and
    // the failure is shown among the sources looked at.
    try {
        scan_in_order(sources, read_before, std::move(card_folders), result);
    } catch (const std::exception& error) {
        result.looked_at.push_back({looking_for_saves, error.what(), ""});
    }
    return result;
}

}  // namespace cardferry
