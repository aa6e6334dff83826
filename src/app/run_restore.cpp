#include "actions/card_copies.h"
#include "actions/outcome_sentences.h"
#include "app/console_commands.h"
#include "os/text.h"

namespace cardferry {

namespace {

// The console asks no questions, so it has no use for the PCSX2 check before a card changes.
bool not_asked() {
    return false;
}

}  // namespace

int run_restore(const CommandLine& line, std::ostream& out) {
    RestorePlan plan = plan_restore(line.restore, line.from, not_asked);
    if (!plan.refusal.empty()) {
        out << sentences::not_restored(plan.refusal) << "\n";
        return 1;
    }
    const std::filesystem::path copy = plan.copy;
    const Outcome outcome = restore_copy(std::move(plan));
    if (!outcome.done) {
        out << sentences::not_restored(outcome.error) << "\n";
        return 1;
    }
    out << sentences::put_back(utf8_from_path(line.restore.filename()), sentences::from_copy(copy),
                               outcome.note)
        << "\n";
    return 0;
}

}  // namespace cardferry
