#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

#include "actions/import_many.h"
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
// --import all: every ready save of the listing that no profile has yet made a new profile,
// each line numbered as the listing numbers its save, then one line for them all.
int run_import_all(const CommandLine& line, const std::filesystem::path& game,
                   const ScanResult& scan, std::ostream& out);
// --export all: every profile written as a save file of its own into the folder of --to.
int run_export_all(const CommandLine& line, const std::filesystem::path& game, std::ostream& out);
// --list --json and --import all --json: one JSON document and nothing else.
int run_json(const CommandLine& line, const std::filesystem::path& game, std::ostream& out);

// The parts of an import of every save shared by its report and its JSON document: the prefix
// of --name-prefix cleaned (`refusal` set when it holds a sign no name may), the plan for the
// scan's ready saves, numbered as the listing numbers them.
std::string cleaned_prefix(const CommandLine& line, std::string& refusal);
ImportPlan plan_every_ready_save(const std::filesystem::path& game, const ScanResult& scan,
                                 const std::string& prefix);

// The exit code of a command over many: 0 when nothing failed, 1 when some failed and none was
// done, 3 when some were done and some failed.
int many_exit_code(std::size_t done, std::size_t failed);

int run_export(const CommandLine& line, const std::filesystem::path& game, std::ostream& out);
int run_delete(const CommandLine& line, std::ostream& out);
int run_backups(const CommandLine& line, std::ostream& out);
int run_restore(const CommandLine& line, std::ostream& out);
int run_convert(const CommandLine& line, std::ostream& out);

}  // namespace cardferry
