#include <optional>
#include <utility>

#include "actions/device_export.h"
#include "actions/export_plan.h"
#include "actions/export_profile.h"
#include "actions/outcome_sentences.h"
#include "app/console_commands.h"
#include "app/options.h"
#include "game/game_discs.h"
#include "os/text.h"

namespace cardferry {

namespace {

// The console asks no questions, so it has no use for the PCSX2 check before a card changes.
bool not_asked() {
    return false;
}

// Carries out a judged export and prints how it ended; `target` is the card, folder or file as
// the line names it.
int report_export(ExportJudgement judgement, const CommandLine& line, const GameDisc& disc,
                  const std::string& target, std::ostream& out) {
    const ExportPlan plan = judgement.plan;
    if (!plan.refusal.empty()) {
        out << sentences::not_exported(plan.refusal) << "\n";
        return 1;
    }
    if (plan.holds_save) {
        out << sentences::nothing_written(disc) << "\n";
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
        std::string made = sentences::made_new_card(target, exported_profile(line), disc);
        // The loader's settings that now link the card, said before the full stop.
        if (!outcome.note.empty()) made.insert(made.size() - 1, "; " + outcome.note);
        out << made << "\n";
        return 0;
    }
    const std::string done = "Exported the profile " + exported_profile(line) + " for " +
                             disc.label + " to " + target + (outcome.note.empty() ? "" : "; ") +
                             outcome.note + ".";
    out << with_left_damaged(done, outcome) << "\n";
    return 0;
}

// --to-device: the card of the drive's layout, told from the drive, or chosen by --layout.
int export_to_device(const CommandLine& line, const ExportRequest& request, const GameDisc& disc,
                     std::ostream& out) {
    DeviceChoice choice;
    choice.root = line.to_device;
    if (!line.layout.empty()) {
        choice.layout = find_layout(line.layout);
        if (!choice.layout) {
            out << option::layout << " is " << layout_keys(", ") << ".\n";
            return 1;
        }
    }
    // A channel that is no number is no channel of a device: the range says what is.
    if (!line.channel.empty()) choice.channel = parse_number(line.channel).value_or(0);
    DeviceJudgement judged = judge_device_export(request, choice, not_asked);
    if (!judged.refusal.empty()) {
        out << sentences::not_exported(judged.refusal) << "\n";
        return 1;
    }
    if (!judged.judgement) {
        std::string choose;
        for (std::size_t i = 0; i < judged.layouts.size(); ++i) {
            if (i > 0) choose += i + 1 == judged.layouts.size() ? " or " : ", ";
            choose += std::string(option::layout) + " " + layout_name(judged.layouts[i]).key;
        }
        out << sentences::not_exported(utf8_from_path(line.to_device) + " holds the folders of " +
                                       layout_names(judged.layouts, " and ") +
                                       ": choose one with " + choose)
            << "\n";
        return 1;
    }
    const std::string card = utf8_from_path(judged.judgement->request.target);
    return report_export(std::move(*judged.judgement), line, disc, card, out);
}

}  // namespace

int run_export(const CommandLine& line, const std::filesystem::path& game, std::ostream& out) {
    const GameDisc* disc = find_disc(line.disc);
    if (disc == nullptr) {
        out << "--disc is " << disc_keys(", ", " or ") << ".\n";
        return 1;
    }
    if (!line.to.empty() && !line.to_device.empty()) {
        out << sentences::not_exported("name either where with --to or the drive with --to-device")
            << "\n";
        return 1;
    }
    if (line.to.empty() && line.to_device.empty()) {
        out << sentences::not_exported("name where with --to") << "\n";
        return 1;
    }
    ExportRequest request;
    request.game = game;
    request.profile = exported_profile(line);
    request.disc = *disc;
    request.target = line.to;
    request.replace_file = false;  // a save file already at the target is never replaced here
    request.overwrite = line.overwrite;
    if (!line.to_device.empty()) return export_to_device(line, request, *disc, out);
    return report_export(judge_export(request, not_asked), line, *disc, utf8_from_path(line.to),
                         out);
}

}  // namespace cardferry
