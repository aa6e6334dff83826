#include "actions/card_copies.h"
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
        out << "Not restored: " << plan.refusal << ".\n";
        return 1;
    }
    const std::string copy_name = utf8_from_path(plan.copy.filename());
    const Outcome outcome = restore_copy(std::move(plan));
    if (!outcome.done) {
        out << "Not restored: " << outcome.error << ".\n";
        return 1;
    }
    out << "Put back " << utf8_from_path(line.restore.filename()) << " from " << copy_name << "; "
        << outcome.note << ".\n";
    return 0;
}

}  // namespace cardferry
