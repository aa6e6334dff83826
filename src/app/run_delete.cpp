#include "actions/delete_found.h"
#include "app/console_commands.h"
#include "os/text.h"

namespace cardferry {

int run_delete(const CommandLine& line, std::ostream& out) {
    if (line.from.empty()) {
        out << "Not deleted: name the card with --from.\n";
        return 1;
    }
    const SaveLookup lookup = look_for_save(line.from, line.delete_folder);
    const std::optional<Found>& save = lookup.save;
    if (!save) {
        // A card that does not read says why, as the listing and the export say it.
        if (!lookup.unreadable.empty())
            out << "Not deleted: " << lookup.unreadable << ".\n";
        else
            out << "Not deleted: no save in " << line.delete_folder << " there.\n";
        return 1;
    }
    const Outcome outcome = delete_found(*save);
    if (!outcome.done) {
        out << "Not deleted: " << outcome.error << ".\n";
        return 1;
    }
    const std::string done = "Deleted " + line.delete_folder + " from " +
                             utf8_from_path(line.from) + "; " + outcome.note + ".";
    out << with_left_damaged(done, outcome) << "\n";
    return 0;
}

}  // namespace cardferry
