/*
 * Deletes one save, named by its folder, from the card of --from. look_for_save finds it first,
 * and delete_found then works on exactly that result; any step that fails prints a reason and
 * returns 1.
 */
#include "actions/delete_found.h"
#include "actions/outcome_sentences.h"
#include "app/console_commands.h"
#include "os/text.h"

namespace cardferry {

int run_delete(const CommandLine& line, std::ostream& out) {
    if (line.from.empty()) {
        out << sentences::not_deleted("name the card with --from") << "\n";
        return 1;
    }
    const SaveLookup lookup = look_for_save(line.from, line.delete_folder);
    const std::optional<Found>& save = lookup.save;
    // Leaving here when nothing was found is what allows *save to be dereferenced below.
    if (!save) {
        // A card that does not read says why, as the listing and the export say it.
        if (!lookup.unreadable.empty())
            out << sentences::not_deleted(lookup.unreadable) << "\n";
        else
            out << sentences::not_deleted("no save in " + line.delete_folder + " there") << "\n";
        return 1;
    }
    const Outcome outcome = delete_found(*save);
    if (!outcome.done) {
        out << sentences::not_deleted(outcome.error) << "\n";
        return 1;
    }
    const std::string done =
        sentences::deleted(line.delete_folder, utf8_from_path(line.from), outcome.note);
    // The outcome goes along even on success, since a finished delete may have more to report than
    // its note.
    out << with_left_damaged(done, outcome) << "\n";
    return 0;
}

}  // namespace cardferry
