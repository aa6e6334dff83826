#include "app/console_commands.h"
#include "os/text.h"
#include "write/disc_table.h"
#include "write/export.h"

namespace cardferry {

int run_export(const CommandLine& line, const std::filesystem::path& game, std::ostream& out) {
    const DiscRow* disc = find_disc(line.disc);
    if (disc == nullptr) {
        out << "--disc is usa, europe, asia or korea.\n";
        return 1;
    }
    if (line.to.empty()) {
        out << "Not exported: name where with --to.\n";
        return 1;
    }
    std::string note;
    std::string error;
    // A save file already at the target is never replaced from the console.
    if (!export_save(game, line.export_profile, *disc, line.to, false, line.overwrite, note,
                     error)) {
        out << "Not exported: " << error << ".\n";
        return 1;
    }
    out << "Exported the profile " << line.export_profile << " for " << disc->label << " to "
        << utf8_from_path(line.to) << (note.empty() ? "" : "; ") << note << ".\n";
    return 0;
}

}  // namespace cardferry
