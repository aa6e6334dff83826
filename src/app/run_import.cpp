#include "actions/import_save.h"
#include "actions/outcome_sentences.h"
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
            out << sentences::made_profile(outcome.name) << "\n";
            return 0;
        case ImportOutcome::Result::refused:
            out << outcome.message << "\n";
            return 1;
        case ImportOutcome::Result::failed:
            break;
    }
    out << sentences::not_imported(outcome.message) << "\n";
    return 1;
}

}  // namespace cardferry
