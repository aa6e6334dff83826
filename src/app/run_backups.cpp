/*
 * Prints what look_at_copies finds for one card: each copy with its saves, then the count and
 * total size. It changes nothing on the card and returns 1 if there are no copies.
 */
#include <cstdint>
#include <string>

#include "actions/card_copies.h"
#include "actions/outcome_sentences.h"
#include "app/console_commands.h"
#include "os/text.h"
#include "sources/display_text.h"

namespace cardferry {

int run_backups(const CommandLine& line, std::ostream& out) {
    const std::vector<CopyLook> looks = look_at_copies(line.backups);
    const std::string card = utf8_from_path(line.backups);
    if (looks.empty()) {
        out << sentences::no_copies(card) << "\n";
        return 1;
    }
    out << "Earlier copies of " << card << ", newest first:\n";
    std::uintmax_t total = 0;
    for (const CopyLook& look : looks) {
        // Adds up the raw sizes and formats them once at the end, so any rounding in the single
        // lines does not build up.
        total += look.size;
        out << "  " << look.name << ", " << format_saved_time(look.time) << ", "
            << kilobytes(look.size) << "\n";
        for (const Found& f : look.saves) {
            out << "      " << f.title << ", saved " << format_saved_time(f.saved);
            // A save that cannot be imported is still listed, with its reason.
            if (!f.reason.empty()) out << " (cannot be imported: " << f.reason << ")";
            out << "\n";
        }
        if (!look.no_save.empty()) out << "      " << look.no_save << "\n";
    }
    out << "\n  " << looks.size() << (looks.size() == 1 ? " copy, " : " copies, ")
        << kilobytes(total) << " in all.\n";
    return 0;
}

}  // namespace cardferry
