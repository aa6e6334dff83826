/*
 * Leads an export from the window's dialogs to the written save. `run` asks for the kind of
 * target, and one helper per kind asks the rest and returns a Target, or nothing when the export
 * ends there. The helpers judge and ask but write nothing; the one write is the `commit_export` in
 * `run`. A judgement travels inside the Target, so what the user was asked about is what gets
 * committed. `game_` is set at the start of `run`, and the judging relies on it.
 */
#include "ui/export_flow.h"

#include <utility>
#include <vector>

#include "actions/export_plan.h"
#include "actions/export_profile.h"
#include "actions/profile_saves.h"
#include "os/path_status.h"
#include "ui/export_texts.h"
#include "ui/file_types.h"
#include "ui/save_file_types.h"

namespace cardferry::ui {

namespace fs = std::filesystem;

namespace {

// Fills only the target and the disc; the callers add the game folder and the profile before the
// request is judged.
ExportRequest request_for(const fs::path& target, const GameDisc& disc) {
    ExportRequest request;
    request.target = target;
    request.disc = disc;
    return request;
}

}  // namespace

ExportFlow::ExportFlow(WindowView& view, std::function<bool()> pcsx2_running,
                       std::function<std::vector<DeviceDrive>()> drives)
    : view_(view), pcsx2_running_(std::move(pcsx2_running)), drives_(std::move(drives)) {}

// `last_disc` goes in as the disc the dialog is given and comes out as the one chosen. It changes
// as soon as the dialog is answered, even if a later question is cancelled.
std::optional<UndoOffer> ExportFlow::run(const fs::path& game, const std::string& profile,
                                         int& last_disc, const std::function<void()>& refresh) {
    // Must be set before any helper runs: `judge` and `onto_device` read it from the member, not
    // from a parameter.
    game_ = game;
    if (!has_save_to_export(game, profile)) {
        view_.show_status(no_save_yet_message(profile), StatusKind::warning);
        return std::nullopt;
    }
    const std::optional<ExportChoice> choice = view_.ask_export_target(profile, last_disc);
    if (!choice) return std::nullopt;
    last_disc = choice->disc;
    // `at` throws for an index outside the disc table, so the dialog has to hand back a row that
    // exists.
    const GameDisc& disc = game_discs().at(static_cast<std::size_t>(choice->disc));

    std::optional<Target> target;
    switch (choice->target) {
        case ExportTarget::folder_target:
            target = into_folder(profile, disc);
            break;
        case ExportTarget::card_image_target:
            target = onto_card(profile, disc);
            break;
        case ExportTarget::save_file_target:
            target = as_save_file(profile, disc);
            break;
        case ExportTarget::new_card_target:
            target = onto_new_card(profile, disc);
            break;
        case ExportTarget::device_target:
            target = onto_device(profile, disc);
            break;
    }
    // Nothing more is said here: a helper that refused has already set the status line, and a
    // cancelled dialog leaves it alone.
    if (!target) return std::nullopt;

    Outcome outcome;
    {
        // Lasts for this block only, so it has ended before the refresh and the status lines
        // below.
        const Busy busy(view_);
        // The judgement made before the questions is taken over with what the user allowed; a
        // card that another program changed while a question stood is read again.
        ExportJudgement judged = target->judged
                                     ? std::move(*target->judged)
                                     : judge(profile, disc, target->path, target->replace_file);
        // The request was judged before the user answered, so the permissions are written into it
        // now. Without `overwrite` the commit would not know that the question was answered with
        // yes.
        judged.request.replace_file = target->replace_file;
        judged.request.overwrite = target->overwrite;
        outcome = commit_export(std::move(judged));
    }
    if (!outcome.done) {
        view_.show_status(not_exported_message(outcome.error), StatusKind::warning);
        return std::nullopt;
    }
    // Runs only after a successful export, and before the status line is set.
    refresh();
    view_.show_status(
        target->new_card
            ? new_card_message(profile, disc, target->path, outcome.note)
            : with_left_damaged(exported_message(profile, disc, target->path, outcome.note),
                                outcome),
        StatusKind::success);
    // With no kept copy there is nothing to put back, so the export succeeds without an undo
    // offer.
    if (outcome.kept.empty()) return std::nullopt;
    return UndoOffer{target->path, outcome.kept, en("the export")};
}

// Judges the picked folder once, then goes from refusal to nothing to write to the question, so
// the user is asked only when an answer can matter.
std::optional<ExportFlow::Target> ExportFlow::into_folder(const std::string& profile,
                                                          const GameDisc& disc) {
    const std::vector<fs::path> chosen = view_.pick({true, false, tr(folder_picker_title), {}});
    if (chosen.empty()) return std::nullopt;
    ExportJudgement judged = judge(profile, disc, chosen.front());
    const ExportPlan& plan = judged.plan;
    if (!plan.refusal.empty()) {
        view_.show_status(not_exported_message(plan.refusal), StatusKind::warning);
        return std::nullopt;
    }
    if (plan.holds_save) {
        view_.show_status(nothing_written_message(disc), StatusKind::plain);
        return std::nullopt;
    }
    if (plan.folder_has_save && !view_.ask(folder_question(profile, disc))) return std::nullopt;
    // `plan` refers into `judged`, which the return moves from, so the flag is copied out first.
    const bool overwrite = plan.folder_has_save;
    return Target{chosen.front(), overwrite, false, false, std::move(judged)};
}

std::optional<ExportFlow::Target> ExportFlow::onto_card(const std::string& profile,
                                                        const GameDisc& disc) {
    const std::vector<fs::path> chosen =
        view_.pick({false, false, tr(card_picker_title), card_image_file_types()});
    if (chosen.empty()) return std::nullopt;
    return onto_this_card(profile, disc, chosen.front(), judge(profile, disc, chosen.front()));
}

// The common end for a card that exists already, whether it was picked as one, named in the new
// card's dialog or found on a device. It takes over the judgement its caller made instead of
// judging again.
std::optional<ExportFlow::Target> ExportFlow::onto_this_card(const std::string& profile,
                                                             const GameDisc& disc,
                                                             const fs::path& card,
                                                             ExportJudgement judged) {
    const ExportPlan& plan = judged.plan;
    if (plan.kind != TargetKind::kind_card_image || !plan.refusal.empty()) {
        // A file that is no card is called so; one that cannot be read (another program holds
        // it without sharing it) or may not be changed (marked read-only) says why.
        const bool no_card = plan.kind != TargetKind::kind_card_image && !plan.unreadable;
        view_.show_status(
            no_card ? not_a_card_image_message(card) : not_exported_message(plan.refusal),
            StatusKind::warning);
        return std::nullopt;
    }
    // Tested before the question, so the user isn't asked to allow a change that would not be
    // made.
    if (plan.holds_save) {
        view_.show_status(nothing_written_message(disc), StatusKind::plain);
        return std::nullopt;
    }
    // No question means nothing needs the user's consent, and the export goes straight on.
    const std::optional<Question> question =
        card_question(profile, disc, plan.backup, plan.card_save_time, plan.pcsx2_running);
    if (question && !view_.ask(*question)) return std::nullopt;
    // A save time is present only when the card holds a save for this export to write over; the
    // question above has covered it.
    const bool overwrite = plan.card_save_time.has_value();
    return Target{card, overwrite, false, false, std::move(judged)};
}

std::optional<ExportFlow::Target> ExportFlow::as_save_file(const std::string& profile,
                                                           const GameDisc& disc) {
    const std::optional<SaveFileAnswer> answer = view_.ask_save_file(save_file_request(disc));
    if (!answer) return std::nullopt;
    const fs::path file = with_save_file_extension(answer->path, answer->type_index);
    // The save dialog has asked before the file it named is replaced; one of another name (an
    // extension added to what was typed) is asked about here.
    if (file != answer->asked_about && path_exists(file) &&
        !view_.ask(file_question(profile, file)))
        return std::nullopt;
    // Carries no judgement, so `run` judges the file just before writing. `replace_file` is set
    // even when no file is there, since every replacement has been agreed to by now.
    return Target{file, false, true, false, std::nullopt};
}

std::optional<ExportFlow::Target> ExportFlow::onto_new_card(const std::string& profile,
                                                            const GameDisc& disc) {
    const std::optional<SaveFileAnswer> answer = view_.ask_save_file(new_card_request(disc));
    if (!answer) return std::nullopt;
    // The extension is settled before judging, so the judgement is about the path that will be
    // written, not the one typed.
    const fs::path card = with_new_card_extension(answer->path, answer->type_index);
    ExportJudgement judged = judge(profile, disc, card);
    // A card chosen that is there already is written on as any card, after its questions.
    if (judged.plan.kind != TargetKind::kind_new_card)
        return onto_this_card(profile, disc, card, std::move(judged));
    if (!judged.plan.refusal.empty()) {
        view_.show_status(not_exported_message(judged.plan.refusal), StatusKind::warning);
        return std::nullopt;
    }
    // The last flag marks the card as new, which makes `run` choose the new card's message.
    return Target{card, false, false, true, std::move(judged)};
}

// Finds the root first, from a listed drive or a picked folder, then lets `judge_device_export`
// work out the card's path under it. That judging may need a second round, once the user has named
// a layout. From there the card is treated as a new one or as one that exists.
std::optional<ExportFlow::Target> ExportFlow::onto_device(const std::string& profile,
                                                          const GameDisc& disc) {
    const std::vector<DeviceDrive> drives = drives_();
    const std::optional<std::size_t> chosen = view_.ask_choice(device_drive_choice(drives));
    if (!chosen) return std::nullopt;
    DeviceChoice choice;
    // The choice has one option more than there are drives. With two drives, 0 and 1 are the
    // drives and 2 opens the folder picker.
    if (*chosen < drives.size()) {
        choice.root = drives[*chosen].root;
    } else {
        const std::vector<fs::path> picked =
            view_.pick({true, false, tr(device_folder_picker_title), {}});
        if (picked.empty()) return std::nullopt;
        choice.root = picked.front();
    }
    // The target stays empty because the device judging settles it; it is read back from the
    // judgement's own request below.
    ExportRequest request = request_for({}, disc);
    request.game = game_;
    request.profile = profile;
    // Gives a refusal, a judgement ready to use, or neither, in which case its layouts are put to
    // the user.
    DeviceJudgement judged = judge_device_export(request, choice, pcsx2_running_);
    if (!judged.refusal.empty()) {
        view_.show_status(not_exported_message(judged.refusal), StatusKind::warning);
        return std::nullopt;
    }
    if (!judged.judgement) {
        // Two layouts or more on the drive: the user says which device the card is for.
        std::vector<fs::path> cards;
        // Built in the order of the layouts, so the position chosen below picks the right layout.
        for (DeviceLayout layout : judged.layouts)
            cards.push_back(device_card_path(choice.root, layout, disc));
        const std::optional<std::size_t> layout =
            view_.ask_choice(device_layout_choice(choice.root, judged.layouts, cards));
        // A cancel and a position past the layouts both end the export without a word.
        if (!layout || *layout >= judged.layouts.size()) return std::nullopt;
        choice.layout = judged.layouts[*layout];
        // Judged again with the layout filled in; this time a result without a judgement ends the
        // export instead of asking once more.
        judged = judge_device_export(request, choice, pcsx2_running_);
        if (!judged.refusal.empty() || !judged.judgement) {
            view_.show_status(not_exported_message(judged.refusal), StatusKind::warning);
            return std::nullopt;
        }
    }
    ExportJudgement judgement = std::move(*judged.judgement);
    // A copy, not a reference: the judgement is moved away below while the path is still needed.
    const fs::path card = judgement.request.target;
    if (judgement.plan.kind != TargetKind::kind_new_card)
        return onto_this_card(profile, disc, card, std::move(judgement));
    if (!judgement.plan.refusal.empty()) {
        view_.show_status(not_exported_message(judgement.plan.refusal), StatusKind::warning);
        return std::nullopt;
    }
    return Target{card, false, false, true, std::move(judgement)};
}

// The one place where a target other than a device's is judged. `replace_file` matters for a save
// file, whose replacement the user has agreed to before this runs; the folder and card helpers
// leave it at its default.
ExportJudgement ExportFlow::judge(const std::string& profile, const GameDisc& disc,
                                  const fs::path& target, bool replace_file) const {
    ExportRequest request = request_for(target, disc);
    request.game = game_;
    request.profile = profile;
    request.replace_file = replace_file;
    return judge_export(request, pcsx2_running_);
}

}  // namespace cardferry::ui
