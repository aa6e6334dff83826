#include "actions/import_save.h"
#include "app/console_commands.h"

namespace cardferry {

int run_import(const CommandLine& line, const std::filesystem::path& game, const ScanResult& scan,
               std::ostream& out) {
    const Found* chosen = scan.ready_save(line.import_number);
    if (chosen == nullptr) {
        // As typed: a number that is none, or one too large to count, is shown as it was given.
        out << "There is no save number " << line.import_text << ".\n";
        return 1;
    }
    const ImportOutcome outcome = import_save(game, line.name, *chosen);
    switch (outcome.result) {
        case ImportOutcome::Result::made:
            out << "Made the profile " << outcome.name << ".\n";
            return 0;
        case ImportOutcome::Result::refused:
            out << outcome.message << "\n";
            return 1;
        case ImportOutcome::Result::failed:
            break;
    }
    out << "Not imported: " << outcome.message << ".\n";
    return 1;
}

}  // namespace cardferry
