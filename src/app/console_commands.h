#pragma once

#include <filesystem>
#include <ostream>

#include "actions/scan.h"
#include "app/command_line.h"

namespace cardferry {

// The console's commands: each asks the actions for the work and prints what came back.
// Each reports to `out` and returns the exit code; run_list returns what it listed, which
// --import numbers as the listing did, and nothing after a plain --list, which no import
// follows and which keeps no save once it is listed.
ScanResult run_list(const CommandLine& line, const std::filesystem::path& game, std::ostream& out);
int run_import(const CommandLine& line, const std::filesystem::path& game, const ScanResult& scan,
               std::ostream& out);
int run_export(const CommandLine& line, const std::filesystem::path& game, std::ostream& out);
int run_delete(const CommandLine& line, std::ostream& out);
int run_backups(const CommandLine& line, std::ostream& out);
int run_restore(const CommandLine& line, std::ostream& out);
int run_convert(const CommandLine& line, std::ostream& out);

}  // namespace cardferry
