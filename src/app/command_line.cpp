/*
 * Turns the raw arguments into a CommandLine and explains the options to the user.
 * parse_command_line walks the list once and keeps most values as typed; whether a disc, format,
 * layout or language exists is judged after parsing. Small readers such as imports_all and
 * exported_profile then interpret the stored words. format_kind and format_keys both draw on the
 * writable save-file kinds, so the keys accepted and the keys shown stay the same.
 */
#include "app/command_line.h"

#include <limits>
#include <string>
#include <vector>

#include "app/language_choice.h"
#include "app/options.h"
#include "base/program_title.h"
#include "base/version.h"
#include "game/game_discs.h"
#include "os/text.h"
#include "sources/device_layout.h"
#include "sources/file_kinds.h"

namespace cardferry {

// Reads blanks, at most one sign and then digits, each part moving i forward, and accepts the text
// only if i finishes at its end. So " -7" gives -7, while "7 " and "+-7" give none.
std::optional<std::int32_t> parse_number(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Remembers where the digits start, so that an empty text or a lone sign can be told from a
    // number.
    const std::size_t digits = i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The check below keeps value at 2147483648 or less between rounds, so ten times that plus
        // 9 still fits in 64 bits.
        value = value * 10 + (text[i] - '0');
        // Past the 32-bit range it names no save, and reading on would overflow.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    // Anything after the digits, or no digits at all: not a number ("1x" is no save 1).
    if (i == digits || i != text.size()) return std::nullopt;
    // The loop lets 2147483648 through for either sign. Negated, it is the lowest 32-bit number
    // and is kept; without the minus, the range check below turns it down.
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Fills `line` as it goes, so when it stops early the options already read remain set and those
// after the stopping point are not looked at. Each pass takes one argument, or two for an option
// with a value.
ParseOutcome parse_command_line(const std::vector<std::string>& args, CommandLine& line) {
    // Starts at 1 because args[0] is the program's own path; an empty list simply parses as a run
    // with the defaults.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins over whatever came before it, but not when it stands where a value is
        // expected: "--name --help" makes the name "--help".
        if (arg == option::help || arg == option::help_short || arg == option::help_slash) {
            line.exit_code = 0;
            return ParseOutcome::usage;
        }
        if (arg == option::list) {
            line.list = line.console = true;
            continue;
        }
        if (arg == option::overwrite) {
            line.overwrite = true;
            continue;
        }
        // Only changes the form of a command's output, so unlike --list it does not set console.
        if (arg == option::json) {
            line.json = true;
            continue;
        }
        // An option that takes a value must be named here and also have a branch in the chain
        // below; one left out here would be kept as a file.
        const bool takes_value =
            arg == option::game || arg == option::name || arg == option::disc ||
            arg == option::to || arg == option::import || arg == option::export_ ||
            arg == option::delete_ || arg == option::from || arg == option::backups ||
            arg == option::restore || arg == option::to_device || arg == option::layout ||
            arg == option::channel || arg == option::convert || arg == option::name_prefix ||
            arg == option::format || arg == option::lang;
        // Whatever matches no option is a file or folder, even if it begins with dashes.
        if (!takes_value) {
            line.files.push_back(path_from_utf8(arg));
            continue;
        }
        // Only the end of the list counts as a missing value. The next argument is otherwise taken
        // as it is, so "--to --list" stores the path "--list" and lists nothing.
        if (i + 1 >= args.size()) {
            line.exit_code = 2;
            return ParseOutcome::missing_value;
        }
        // Steps i onto the value, so that the loop's own step then moves past it.
        const std::string& value = args[++i];
        if (arg == option::game) {
            line.game = path_from_utf8(value);
        } else if (arg == option::name) {
            line.name = value;
        } else if (arg == option::name_prefix) {
            line.name_prefix = value;
        } else if (arg == option::format) {
            line.format = value;
        } else if (arg == option::lang) {
            line.lang = value;
        } else if (arg == option::disc) {
            line.disc = value;
        } else if (arg == option::to) {
            line.to = path_from_utf8(value);
        } else if (arg == option::from) {
            line.from = path_from_utf8(value);
        } else if (arg == option::to_device) {
            line.to_device = path_from_utf8(value);
        } else if (arg == option::layout) {
            line.layout = value;
        } else if (arg == option::channel) {
            line.channel = value;
        } else if (arg == option::convert) {
            line.convert = path_from_utf8(value);
            line.console = true;
        } else if (arg == option::import) {
            // A value that is no number, "all" included, becomes 0. The text is kept beside it
            // because imports_all needs the word and run_import quotes it in its message.
            line.import_number = parse_number(value).value_or(0);
            line.import_text = value;
            line.console = true;
        } else if (arg == option::backups) {
            line.backups = path_from_utf8(value);
            line.console = true;
        } else if (arg == option::restore) {
            line.restore = path_from_utf8(value);
            line.console = true;
        } else if (arg == option::export_) {
            line.export_profile = value;
            line.console = true;
        } else {
            // Only --delete is left at this point. An option added to takes_value without its own
            // branch would end up here and be read as a delete.
            line.delete_folder = value;
            line.console = true;
        }
    }
    return ParseOutcome::run;
}

bool imports_all(const CommandLine& line) {
    return line.import_text == option::all;
}

bool exports_all(const CommandLine& line) {
    return line.export_profile == option::all;
}

// Removes one leading "./" and no more: "./all" gives "all", "NAME" stays as it is, and "././x"
// gives "./x". A value shorter than the prefix compares unequal and is returned whole.
std::string exported_profile(const CommandLine& line) {
    const std::string& value = line.export_profile;
    const std::string one = option::one_profile;
    return value.compare(0, one.size(), one) == 0 ? value.substr(one.size()) : value;
}

// Compares without the dot, so ".psu" is matched by "psu"; case counts, and "PSU" finds nothing.
// Callers must check for null before using the kind.
const FileKind* format_kind(const std::string& format) {
    for (const FileKind* kind : kinds_of(FileRole::save_file, Which::writable)) {
        if (format == std::string(kind->extension).substr(1)) return kind;
    }
    return nullptr;
}

std::string format_keys(const std::string& between, const std::string& last) {
    std::string keys;
    const std::vector<const FileKind*> kinds = kinds_of(FileRole::save_file, Which::writable);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The separator goes before each key but the first. With ", " and " or ", three keys read
        // "a, b or c" and two read "a or b".
        if (i > 0) keys += i + 1 == kinds.size() ? last : between;
        keys += std::string(kinds[i]->extension).substr(1);
    }
    return keys;
}

// The commands here are the options for which parse_command_line sets console, plus the help
// forms, which end parsing. A new command has to be added in both places.
bool is_console_option(const std::string& arg) {
    for (const char* console :
         {option::list, option::import, option::export_, option::delete_, option::backups,
          option::restore, option::convert, option::help, option::help_short, option::help_slash}) {
        if (arg == console) return true;
    }
    return false;
}

std::string usage_text() {
    // The kinds of file named are those of the table of file kinds: the forms of a new card (the
    // first of each the save dialog offers), the save files written, the cards and save files
    // read.
    std::vector<const FileKind*> new_card_forms;
    // front() needs each offered entry to hold at least one kind.
    for (const OfferedKinds& entry : offered_kinds(FileRole::card_image))
        new_card_forms.push_back(entry.kinds.front());
    const std::string written_files =
        joined_extensions(kinds_of(FileRole::save_file, Which::writable), "/", "/");
    const std::string read_cards =
        joined_extensions(kinds_of(FileRole::card_image, Which::readable), "/", "/");
    const std::string read_files =
        joined_extensions(kinds_of(FileRole::save_file, Which::readable), ", ", ", ");
    // Starting from a std::string lets each + append text. Literals that follow one another
    // without a + are joined by the compiler into one.
    return std::string(program_title) + " - " + program_tagline + " " + program_version +
           " (Cardferry)\n"
           "\n"
           "cardferry [card or save files, folders...]       the window\n"
           "cardferry [files...] --list [--game <folder>]    what is found\n"
           "cardferry [files...] --import <n> --name <profile> [--game <folder>]\n"
           "cardferry --export <profile> --to <card image | new card" +
           joined_extensions(new_card_forms, "/", "/") + " | folder | file" + written_files +
           "> [--disc " + disc_keys("|", "|") +
           "] [--overwrite] [--game <folder>]\n"
           "cardferry --export <profile> --to-device <drive, e.g. E:\\> [--layout " +
           layout_keys("|") + "] [--channel " + std::to_string(first_channel) + "-" +
           std::to_string(last_channel) + "] [--disc " + disc_keys("|", "|") +
           "] [--overwrite] [--game <folder>]\n"
           "cardferry --convert <card image> --to <new card .mcd | .ps2>    the same card in the "
           "other form\n"
           "cardferry --delete <save's folder, e.g. BASLUS-29174NR2> --from <card image | folder "
           "card>\n"
           "cardferry --backups <card image>                 its earlier copies, newest first\n"
           "cardferry --restore <card image> [--from <copy, e.g. Mcd001.ps2.bak2>]    the newest "
           "copy, or that one, put back\n"
           "cardferry [files...] --import all [--name-prefix <word>] [--json] [--game <folder>]    "
           "every ready save no profile has\n"
           "cardferry [files...] --list --json [--game <folder>]    what is found, as one JSON "
           "document\n"
           "cardferry --export all --to <folder> [--format " +
           format_keys("|", "|") + "] [--disc " + disc_keys("|", "|") +
           "] [--overwrite] [--game <folder>]    every profile, one file each (the profile named "
           "all: --export ./all)\n"
           "--lang " +
           language_codes("|") +
           "    the window's language (the system's without it); "
           "with a command, its results in it\n"
           "\n"
           "Makes saves of the game from PS2 memory cards (" +
           read_cards + " images, PCSX2 folder cards) and save files (" + read_files +
           ")\n"
           "new profiles of the port. Profiles there already are never changed.\n"
           "Saves from the discs: " +
           disc_labels(", ", ", ") +
           ".\n"
           "\n"
           "Exit codes:\n"
           "  0  done; of --import all and --export all: nothing failed\n"
           "  1  refused or failed; of --import all and --export all: some failed, none was done\n"
           "  2  an option without its value (with this text)\n"
           "  3  of --import all and --export all: some were done and some failed\n";
}

}  // namespace cardferry
