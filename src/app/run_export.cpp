#include <utility>

#include "actions/export_plan.h"
#include "actions/export_profile.h"
#include "actions/outcome_sentences.h"
#include "app/console_commands.h"
#include "game/game_discs.h"
#include "os/text.h"

namespace cardferry {

namespace {

// The console asks no questions, so it has no use for the PCSX2 check before a card changes.
bool not_asked() {
    return false;
}

}  // namespace

int run_export(const CommandLine& line, const std::filesystem::path& game, std::ostream& out) {
    const GameDisc* disc = find_disc(line.disc);
    if (disc == nullptr) {
        out << "--disc is " << disc_keys(", ", " or ") << ".\n";
        return 1;
    }
    if (line.to.empty()) {
        out << sentences::not_exported("name where with --to") << "\n";
        return 1;
    }
    ExportRequest request;
    request.game = game;
    request.profile = line.export_profile;
    request.disc = *disc;
    request.target = line.to;
    request.replace_file = false;  // a save file already at the target is never replaced here
    request.overwrite = line.overwrite;
    ExportJudgement judgement = judge_export(request, not_asked);
    const ExportPlan plan = judgement.plan;
    if (!plan.refusal.empty()) {
        out << sentences::not_exported(plan.refusal) << "\n";
        return 1;
    }
    if (plan.holds_save) {
        out << sentences::nothing_written(*disc) << "\n";
        return 0;
    }
    // Nothing is asked between the judgement and the export: it takes it over, reading nothing
    // again.
    const Outcome outcome = commit_export(std::move(judgement));
    if (!outcome.done) {
        out << sentences::not_exported(outcome.error) << "\n";
        return 1;
    }
    if (plan.kind == TargetKind::kind_new_card) {
        out << sentences::made_new_card(utf8_from_path(line.to), line.export_profile, *disc)
            << "\n";
        return 0;
    }
    const std::string done = "Exported the profile " + line.export_profile + " for " + disc->label +
                             " to " + utf8_from_path(line.to) + (outcome.note.empty() ? "" : "; ") +
                             outcome.note + ".";
    out << with_left_damaged(done, outcome) << "\n";
    return 0;
}

}  // namespace cardferry
