#include "app/command_line.h"

#include <limits>

#include "app/options.h"
#include "base/version.h"
#include "os/text.h"

namespace cardferry {

std::int32_t parse_number(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Saturate rather than overflow: a number that large names no save either way.
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            value = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
        }
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        value = std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

ParseOutcome parse_command_line(const std::vector<std::string>& args, CommandLine& line) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        const bool takes_value = arg == option::game || arg == option::name ||
                                 arg == option::disc || arg == option::to ||
                                 arg == option::import || arg == option::export_ ||
                                 arg == option::delete_ || arg == option::from ||
                                 arg == option::backups || arg == option::restore;
        if (!takes_value) {
            line.files.push_back(path_from_utf8(arg));
            continue;
        }
        if (i + 1 >= args.size()) {
            line.exit_code = 2;
            return ParseOutcome::missing_value;
        }
        const std::string& value = args[++i];
        if (arg == option::game) {
            line.game = path_from_utf8(value);
        } else if (arg == option::name) {
            line.name = value;
        } else if (arg == option::disc) {
            line.disc = value;
        } else if (arg == option::to) {
            line.to = path_from_utf8(value);
        } else if (arg == option::from) {
            line.from = path_from_utf8(value);
        } else if (arg == option::import) {
            line.import_number = parse_number(value);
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
            line.delete_folder = value;
            line.console = true;
        }
    }
    return ParseOutcome::run;
}

bool is_console_option(const std::string& arg) {
    for (const char* console :
         {option::list, option::import, option::export_, option::delete_, option::backups,
          option::restore, option::help, option::help_short, option::help_slash}) {
        if (arg == console) return true;
    }
    return false;
}

std::string usage_text() {
    static const char* const format =
        "RVX Nightrun 2 - PS2 Memory card game ferrier %s (Cardferry)\n"
        "\n"
        "cardferry [card or save files, folders...]       the window\n"
        "cardferry [files...] --list [--game <folder>]    what is found\n"
        "cardferry [files...] --import <n> --name <profile> [--game <folder>]\n"
        "cardferry --export <profile> --to <card image | new card.ps2/.mcd | folder | "
        "file.psu/.max/.cbs> "
        "[--disc usa|europe|asia|korea] [--overwrite] [--game <folder>]\n"
        "cardferry --delete <save's folder, e.g. BASLUS-29174NR2> --from <card image | folder "
        "card>\n"
        "cardferry --backups <card image>                 its earlier copies, newest first\n"
        "cardferry --restore <card image> [--from <copy, e.g. Mcd001.ps2.bak2>]    the newest "
        "copy, or that one, put back\n"
        "\n"
        "Makes saves of the game from PS2 memory cards (.ps2/.mcd/.mc2/.bin/.vmc/.vm2 images, "
        "PCSX2 folder cards) and save files (.psu, .max, .cbs)\n"
        "new profiles of the port. Profiles there already are never changed.\n"
        "Saves from the discs: USA (SLUS-29174), Europe v1.00 and v2.00 (SLES-58246), Asia "
        "(SLPM-69023), Korea (SLPM-64410).\n";
    std::string text(format);
    text.replace(text.find("%s"), 2, program_version);
    return text;
}

}  // namespace cardferry
