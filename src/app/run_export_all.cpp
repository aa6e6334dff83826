/*
 * Writes the game's profiles as save files into one folder and reports on each. The disc, format
 * and folder are checked first, so a wrong option ends the run before export_profiles is called.
 * The results then come back as one list, which is printed line by line and counted for the
 * closing sentence and the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "actions/export_many.h"
#include "actions/outcome_sentences.h"
#include "actions/profile_saves.h"
#include "app/console_commands.h"
#include "game/game_discs.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/file_kinds.h"

namespace cardferry {

int run_export_all(const CommandLine& line, const std::filesystem::path& game, std::ostream& out) {
    const GameDisc* disc = find_disc(line.disc);
    if (disc == nullptr) {
        out << "--disc is " << disc_keys(", ", " or ") << ".\n";
        return 1;
    }
    // Null for an unknown key; the return below is what makes *kind valid in the export.
    const FileKind* kind = format_kind(line.format);
    if (kind == nullptr) {
        out << "--format is " << format_keys(", ", " or ") << ".\n";
        return 1;
    }
    if (line.to.empty()) {
        out << sentences::not_exported("name the folder with --to") << "\n";
        return 1;
    }
    // The folder must exist already; it is not made here.
    if (!is_folder(line.to)) {
        out << sentences::not_exported(utf8_from_path(line.to) + " is no folder there") << "\n";
        return 1;
    }
    const std::vector<ExportedProfile> done =
        export_profiles(game, profiles_in(game), *disc, line.to, *kind, line.overwrite);
    for (const ExportedProfile& profile : done) {
        // Only the file's name is shown, as the files go into the one folder the user gave.
        const std::string file = utf8_from_path(profile.file.filename());
        switch (profile.result) {
            case ExportedProfile::Result::exported:
                out << "  Exported the profile " << profile.profile << " for " << disc->label
                    << " to " << file << ".\n";
                break;
            case ExportedProfile::Result::had_already:
                out << "  " << sentences::file_has_save(file) << "\n";
                break;
            case ExportedProfile::Result::failed:
                // The console's way past the refusal is its option.
                out << "  " << profile.profile << ": "
                    << sentences::not_exported(profile.error + (profile.holds_another
                                                                    ? " (--overwrite replaces it)"
                                                                    : ""))
                    << "\n";
                break;
        }
    }
    const std::size_t exported = count_of(done, ExportedProfile::Result::exported);
    const std::size_t failed = count_of(done, ExportedProfile::Result::failed);
    out << sentences::exported_profiles(exported,
                                        count_of(done, ExportedProfile::Result::had_already),
                                        failed, " (see above)")
        << "\n";
    // Files that had the save already count neither as done nor as failed. Two exported and one
    // failed give 3, none exported and one failed give 1, and a run where all were there already
    // gives 0.
    return many_exit_code(exported, failed);
}

}  // namespace cardferry
