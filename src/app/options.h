#pragma once

#include <string>

namespace cardferry {

// The command line's option names, in one place for the parser and the process entry (which
// must know before parsing whether to attach to the console).
namespace option {
constexpr const char* game = "--game";
constexpr const char* name = "--name";
constexpr const char* disc = "--disc";
constexpr const char* to = "--to";
constexpr const char* import = "--import";
constexpr const char* export_ = "--export";
constexpr const char* delete_ = "--delete";
constexpr const char* from = "--from";
constexpr const char* to_device = "--to-device";
constexpr const char* layout = "--layout";
constexpr const char* channel = "--channel";
constexpr const char* convert = "--convert";
constexpr const char* backups = "--backups";
constexpr const char* restore = "--restore";
constexpr const char* lang = "--lang";
constexpr const char* list = "--list";
constexpr const char* json = "--json";
constexpr const char* name_prefix = "--name-prefix";
constexpr const char* format = "--format";
// The value of --import and --export that names every ready save, or every profile.
constexpr const char* all = "all";
// Before a profile's name, "./" names that one profile, "./all" the profile named all.
constexpr const char* one_profile = "./";
constexpr const char* overwrite = "--overwrite";
constexpr const char* help = "--help";
constexpr const char* help_short = "-h";
constexpr const char* help_slash = "/?";
}  // namespace option

// True for an argument that asks for a console run: a command or the usage text. Compared as
// a whole argument, case-sensitive.
bool is_console_option(const std::string& arg);

}  // namespace cardferry
