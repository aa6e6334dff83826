#pragma once

#include <filesystem>
#include <vector>

#include "actions/scan.h"
#include "app/command_line.h"

namespace cardferry {

// What the console's listing reads: the file arguments in their order, or, without any, the
// default sources, whose own look's findings (a drive that failed) go into `scan` first.
struct ListedSources {
    std::vector<std::filesystem::path> sources;
    std::vector<DriveFolderCards> card_folders;
};
ListedSources listed_sources(const CommandLine& line, ScanResult& scan);

// The listing's whole scan, every save kept, those a profile has marked so: what the listing
// for scripts and an import of every save read.
ScanResult scan_listed(const CommandLine& line, const std::filesystem::path& game);

}  // namespace cardferry
