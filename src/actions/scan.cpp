#include "actions/scan.h"

#include "sources/open_source.h"

namespace cardferry {

std::vector<std::size_t> ScanResult::ready() const {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].reason.empty()) indexes.push_back(i);
    }
    return indexes;
}

const Found* ScanResult::ready_save(long long number) const {
    const std::vector<std::size_t> indexes = ready();
    if (number < 1 || static_cast<unsigned long long>(number) > indexes.size()) return nullptr;
    return &found[indexes[static_cast<std::size_t>(number - 1)]];
}

ScanResult scan_sources(const std::vector<std::filesystem::path>& sources) {
    ScanResult result;
    SourceScanner scanner;  // one read buffer for all the file sources
    for (const std::filesystem::path& source : sources)
        scanner.open(source, result.found, result.looked_at);
    return result;
}

}  // namespace cardferry
