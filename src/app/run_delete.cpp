#include "app/console_commands.h"
#include "os/text.h"
#include "sources/open_source.h"
#include "write/delete_save.h"

namespace cardferry {

int run_delete(const CommandLine& line, std::ostream& out) {
    if (line.from.empty()) {
        out << "Not deleted: name the card with --from.\n";
        return 1;
    }
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
    open_source(line.from, found, looked_at);
    const Found* save = nullptr;
    for (const Found& f : found) {
        if (f.folder == line.delete_folder) {  // ready or not: a save of any kind may go
            save = &f;
            break;
        }
    }
    if (save == nullptr) {
        out << "Not deleted: no save in " << line.delete_folder << " there.\n";
        return 1;
    }
    std::string note;
    std::string error;
    if (!delete_save(*save, note, error)) {
        out << "Not deleted: " << error << ".\n";
        return 1;
    }
    out << "Deleted " << line.delete_folder << " from " << utf8_from_path(line.from) << "; " << note
        << ".\n";
    return 0;
}

}  // namespace cardferry
