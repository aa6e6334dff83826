#include "actions/delete_found.h"
#include "app/console_commands.h"
#include "os/text.h"

namespace cardferry {

int run_delete(const CommandLine& line, std::ostream& out) {
    if (line.from.empty()) {
        out << "Not deleted: name the card with --from.\n";
        return 1;
    }
    const std::optional<Found> save = find_save_in(line.from, line.delete_folder);
    if (!save) {
        out << "Not deleted: no save in " << line.delete_folder << " there.\n";
        return 1;
    }
    const Outcome outcome = delete_found(*save);
    if (!outcome.done) {
        out << "Not deleted: " << outcome.error << ".\n";
        return 1;
    }
    out << "Deleted " << line.delete_folder << " from " << utf8_from_path(line.from) << "; "
        << outcome.note << ".\n";
    return 0;
}

}  // namespace cardferry
