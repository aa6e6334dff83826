#include "actions/export_profile.h"

#include <ctime>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "actions/export_target.h"
#include "actions/kept_outcome.h"
#include "game/game_discs.h"
#include "os/path_status.h"
#include "os/text.h"
#include "write/card_export.h"
#include "write/new_card.h"
#include "write/write_and_replace.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// What a device's card needs made before it: its folders, and with the game's folder of a
// MemCard PRO2 its name.txt. What was made is told in `made`, to be taken away again when the
// card cannot be made after all.
bool make_device_folders(const DeviceCard& device, std::vector<fs::path>& made,
                         std::string& error) {
    for (const fs::path& folder : device.folders_to_make) {
        std::error_code ec;
        if (!fs::create_directory(folder, ec) && !is_folder(folder)) {
            error = "cannot make " + utf8_from_path(folder) + ": " + ec.message();
            return false;
        }
        made.push_back(folder);
    }
    if (!device.name_file.empty()) {
        const std::string title = std::string(game_title) + "\n";
        if (!write_and_replace(device.name_file, Bytes(title.begin(), title.end()), false, error))
            return false;
        made.push_back(device.name_file);
    }
    return true;
}

void take_away(const std::vector<fs::path>& made) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        std::error_code ec;
        fs::remove(*it, ec);
    }
}

// The loader's settings of the game, with the line that links its card where they had none.
bool link_device_card(const DeviceCard& device, std::string& note, std::string& error) {
    if (device.config_text.empty()) return true;
    std::error_code ec;
    fs::create_directories(device.config.parent_path(), ec);
    const Bytes text(device.config_text.begin(), device.config_text.end());
    if (!write_and_replace(device.config, text, true, error)) {
        error = "the card is made, but its link is not: " + error;
        return false;
    }
    note = (note.empty() ? "" : note + "; ") + utf8_from_path(device.config.filename()) +
           " links it for the game";
    return true;
}

// Writes the judged save onto its target, of the kind the judgement gave it. A card image read
// by the judgement is changed from the bytes read, unless the file is no longer what was read.
bool write_judged(const ExportRequest& request, const ExportPlan& plan, ExportKept& read,
                  std::string& note, std::string& error, ChangeKept& kept) {
    const OutSave& save = *read.save;
    switch (plan.kind) {
        case TargetKind::kind_card_image:
            if (read.card)
                return export_to_card(std::move(*read.card), save, request.overwrite, note, error,
                                      &kept);
            return export_to_card(request.target, save, request.overwrite, note, error, &kept);
        case TargetKind::kind_folder:
            return export_to_folder(request.target, save, request.overwrite, note, error);
        case TargetKind::kind_save_file:
            return export_to_file(request.target, *plan.save_file_format, save,
                                  request.replace_file, error);
        case TargetKind::kind_new_card:
            return make_new_card(request.target, save, plan.new_card_ecc,
                                 static_cast<std::int64_t>(std::time(nullptr)), error);
        case TargetKind::kind_refused:
            break;
    }
    return false;  // refused by the judgement
}

}  // namespace

Outcome commit_export(ExportJudgement judgement) {
    Outcome outcome;
    const ExportPlan& plan = judgement.plan;
    if (!plan.refusal.empty()) {
        outcome.error = plan.refusal;
        return outcome;
    }
    if (plan.holds_save) {
        outcome.note = nothing_written;
        outcome.done = true;
        return outcome;
    }
    // What the judgement read is the export's now: the card's bytes go into the change.
    const std::shared_ptr<ExportKept> taken = std::move(judgement.kept);
    if (!taken) {  // a judgement that judge_export did not make
        outcome.error = "the export was not judged";
        return outcome;
    }
    ExportKept& read = *taken;
    if (!read.save) {
        outcome.error = std::move(read.save_error);
        return outcome;
    }
    std::vector<fs::path> made;
    if (plan.device && !make_device_folders(*plan.device, made, outcome.error)) {
        take_away(made);
        return outcome;
    }
    ChangeKept kept;
    outcome.done = write_judged(judgement.request, plan, read, outcome.note, outcome.error, kept);
    if (!outcome.done) {
        take_away(made);
    } else if (plan.device) {
        outcome.done = link_device_card(*plan.device, outcome.note, outcome.error);
    }
    return with_kept(std::move(outcome), std::move(kept));
}

Outcome export_profile(const ExportRequest& request) {
    // Nothing is asked between: a running emulator is no question here.
    return commit_export(judge_export(request, [] { return false; }));
}

}  // namespace cardferry
