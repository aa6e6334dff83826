/*
 * Starts the program and picks the one command to run. app_main collects the arguments and, on
 * Windows, opens the window when they parse and ask for no console command; otherwise run_program
 * parses them, sets the language and calls run_console. That function tries the commands in a
 * fixed order, those that need no game folder first, and the command's return value becomes the
 * exit code. Exceptions end as a "Stopped" line and exit code 1.
 */
#include "app/app_main.h"

#include <exception>
#include <iostream>

#include "app/command_line.h"
#include "app/console_commands.h"
#include "app/language_choice.h"
#include "os/text.h"
#include "os/ui_languages.h"
#include "port/game_folder.h"
#ifdef _WIN32
#include "ui/run_window.h"
#endif

namespace cardferry {

namespace fs = std::filesystem;

namespace {

int run_console(const CommandLine& line, std::ostream& out) {
    if (!line.delete_folder.empty()) return run_delete(line, out);
    // A card's copies need no game folder either.
    if (!line.restore.empty()) return run_restore(line, out);
    if (!line.backups.empty()) return run_backups(line, out);
    if (!line.convert.empty()) return run_convert(line, out);

    // A folder given by the user replaces the search, but goes through the same is_game_folder
    // check as one that was found.
    fs::path game = line.game.empty() ? find_game_folder() : line.game;
    if (game.empty()) {
        out << tr(en("The game's folder is not found: name it with --game.")) << "\n";
        return 1;
    }
    if (!is_game_folder(game)) {
        out << fill(tr(en("%1 is not the game's folder (it has no data\\SLUS_291.74).")),
                    {utf8_from_path(game)})
            << "\n";
        return 1;
    }
    if (!line.export_profile.empty()) {
        return exports_all(line) ? run_export_all(line, game, out) : run_export(line, game, out);
    }
    // A listing wins over importing all: with both asked for, nothing is imported.
    const bool import_all = imports_all(line) && !line.list;
    if (import_all) {
        // A prefix no name can hold is refused before anything is read.
        std::string refusal;
        // Called for its refusal alone; the cleaned prefix it returns isn't needed yet.
        cleaned_prefix(line, refusal);
        if (!refusal.empty()) {
            out << refusal << "\n";
            return 1;
        }
    }
    if (line.json && (line.list || import_all)) return run_json(line, game, out);

    // The import works from the very scan that was listed, so a save's number means the same in
    // both.
    const ScanResult scan = run_list(line, game, out);
    if (line.list) return 0;
    if (import_all) return run_import_all(line, game, scan, out);
    return run_import(line, game, scan, out);
}

}  // namespace

int run_program(const std::vector<std::string>& args, std::ostream& out) {
    CommandLine line;
    switch (parse_command_line(args, line)) {
        case ParseOutcome::usage:
        case ParseOutcome::missing_value:
            out << usage_text();
            return line.exit_code;
        case ParseOutcome::run:
            break;
    }
    // Without a console command the Windows program opens its window (app_main); here, and on
    // Linux, which has none, it shows how the program is used.
    if (!line.console) {
        out << usage_text();
        return 2;
    }
    const std::optional<Language> language = console_language(line);
    if (!language) {
        out << unknown_language_message(line.lang);
        return 1;
    }
    // Has to come before run_console, whose messages go through tr.
    set_language(*language);
    try {
        return run_console(line, out);
    } catch (const std::exception& error) {
        out << "\nStopped: " << error.what() << "\n";
        return 1;
    }
}

int app_main(int argc, char** argv) {
    std::vector<std::string> args;
    // argv[0] is kept, so parse_command_line gets the program's name as the first element.
    for (int i = 0; i < argc && argv[i] != nullptr; ++i)
        args.emplace_back(argv[i]);
#ifdef _WIN32
    CommandLine line;
    // This parse only decides between window and console. Arguments that don't parse fall through
    // to run_program, which parses them again into its own CommandLine and prints the usage.
    if (parse_command_line(args, line) == ParseOutcome::run && !line.console) {
        set_language(window_language(line, preferred_ui_languages()));
        try {
            return ui::run_window(ui::WindowStart{line.files, line.game});
        } catch (const std::exception& error) {
            std::cout << "\nStopped: " << error.what() << "\n";
            std::cout.flush();
            return 1;
        }
    }
#endif
    const int code = run_program(args, std::cout);
    std::cout.flush();
    return code;
}

}  // namespace cardferry
