#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sources/file_kinds.h"

namespace cardferry {

// The parsed command line, one per run. A later occurrence of an option replaces the earlier.
struct CommandLine {
    std::vector<std::filesystem::path> files;  // arguments that are no option, in order
    std::filesystem::path game;
    std::string name;
    std::string disc = "usa";
    std::filesystem::path to;
    std::int32_t import_number = 0;  // 0 when the value is not a number
    std::string import_text;         // the value of "--import" as typed, for the messages
    std::string export_profile;
    std::string delete_folder;
    std::filesystem::path from;
    std::filesystem::path backups;    // the card whose earlier copies to list
    std::filesystem::path restore;    // the card to put an earlier copy back on
    std::filesystem::path to_device;  // the drive of a device whose card to export onto
    std::string layout;               // the layout of that drive, as typed; empty: told
    std::string channel;              // the device's channel, as typed; empty: the first
    std::filesystem::path convert;    // the card to write again in its other form
    std::string name_prefix;          // --import all: the player's own word before each made name
    std::string format = "psu";       // --export all: the kind of file made for each profile
    std::string lang;                 // the language --lang named, as typed; empty: none
    bool list = false;
    bool json = false;  // --list and --import all: one JSON document in place of the report
    bool overwrite = false;
    bool console = false;  // a console command was asked for
    int exit_code = 0;
};

// What parsing decided: go on with the command line, or stop at once with its exit code after
// the usage text was asked for (0) or an option lacked its value (2).
enum class ParseOutcome { run, usage, missing_value };

ParseOutcome parse_command_line(const std::vector<std::string>& args, CommandLine& line);

// The decimal number of "--import": leading blanks and a sign allowed, then digits and nothing
// after them, within the 32-bit range; none for anything else ("1x", "two", "").
std::optional<std::int32_t> parse_number(const std::string& text);

// "--import all": every ready save, in place of one number.
bool imports_all(const CommandLine& line);

// "--export all": every profile, in place of one; and the one profile that --export names
// otherwise, "./NAME" taken as NAME (so that a profile named all is "./all").
bool exports_all(const CommandLine& line);
std::string exported_profile(const CommandLine& line);

// The save-file kinds --format names by their extension without its dot (psu, max, cbs), and
// those words joined by `between`, `last` before the last one.
const FileKind* format_kind(const std::string& format);
std::string format_keys(const std::string& between, const std::string& last);

// The usage text, with the version filled in.
std::string usage_text();

}  // namespace cardferry
