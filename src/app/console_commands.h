#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "app/command_line.h"
#include "sources/found.h"

namespace cardferry {

// The console's commands. Each reports to `out` and returns the exit code; run_list returns
// the saves it found, numbered as --import takes them.
std::vector<Found> run_list(const CommandLine& line, const std::filesystem::path& game,
                            std::ostream& out);
int run_import(const CommandLine& line, const std::filesystem::path& game,
               const std::vector<Found>& found, std::ostream& out);
int run_export(const CommandLine& line, const std::filesystem::path& game, std::ostream& out);
int run_delete(const CommandLine& line, std::ostream& out);

}  // namespace cardferry
