#include "actions/export_plan.h"

#include "actions/export_target.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "actions/device_export.h"
#include "os/path_status.h"
#include "os/text.h"
#include "sources/file_kinds.h"
#include "write/card_transaction.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// The same files by name and bytes, in whatever order they are listed.
bool same_files(std::vector<SaveFile> a, std::vector<SaveFile> b) {
    if (a.size() != b.size()) return false;
    const auto by_name = [](const SaveFile& x, const SaveFile& y) { return x.name < y.name; };
    std::sort(a.begin(), a.end(), by_name);
    std::sort(b.begin(), b.end(), by_name);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].data != b[i].data) return false;
    }
    return true;
}

}  // namespace

TargetKind target_kind(const TargetLook& look) {
    if (look.folder) return TargetKind::kind_folder;
    if (look.save_file_format != nullptr) return TargetKind::kind_save_file;
    if (look.card) return TargetKind::kind_card_image;
    if (look.nothing_there && look.new_card_ecc) return TargetKind::kind_new_card;
    return TargetKind::kind_refused;
}

TargetKind target_kind(const fs::path& target) {
    return target_kind(look_at_target(target));
}

std::string target_refusal(const ExportRequest& request, const TargetLook& look, TargetKind kind,
                           bool* unreadable) {
    const fs::path& target = request.target;
    switch (kind) {
        case TargetKind::kind_card_image:
            return card_change_refusal(target);
        case TargetKind::kind_folder:
        case TargetKind::kind_new_card:
            return {};
        case TargetKind::kind_save_file:
            if (!request.replace_file && look.exists)
                return utf8_from_path(target) + " is there already";
            return {};
        case TargetKind::kind_refused:
            break;
    }
    if (!look.unreadable.empty()) {
        if (unreadable != nullptr) *unreadable = true;
        return look.unreadable;
    }
    return utf8_from_path(target) + " is neither a PS2 memory card image, a folder, nor a " +
           joined_extensions(kinds_of(FileRole::save_file, Which::writable), ", ", " or ") +
           " file to make";
}

TargetJudgement judge_target(const ExportRequest& request) {
    TargetJudgement judged;
    judged.look = look_at_target(request.target);
    judged.kind = target_kind(judged.look);
    judged.refusal = target_refusal(request, judged.look, judged.kind, &judged.unreadable);
    return judged;
}

ExportJudgement judge_export(const ExportRequest& request,
                             const std::function<bool()>& pcsx2_running) {
    ExportJudgement judgement;
    judgement.request = request;
    judgement.kept = std::make_shared<ExportKept>();
    ExportKept& kept = *judgement.kept;
    ExportPlan& plan = judgement.plan;
    TargetJudgement judged = judge_target(request);
    kept.look = std::move(judged.look);
    plan.kind = judged.kind;
    plan.refusal = std::move(judged.refusal);
    plan.unreadable = judged.unreadable;
    // The profile is read whatever the target: an export says why it cannot be written out
    // where it would write, after what the target refuses.
    OutSave save;
    if (make_out_save(request.game, request.profile, request.disc, save, kept.save_error))
        kept.save = std::move(save);
    if (!plan.refusal.empty()) return judgement;
    if (plan.kind == TargetKind::kind_card_image || plan.kind == TargetKind::kind_folder) {
        SaveThere there = plan.kind == TargetKind::kind_folder
                              ? read_folder_target(request.target, request.disc.folder)
                              : read_card_target(request.target, request.disc.folder, &kept.look);
        // What is there already exactly is not written again: no copy of a card is made for
        // nothing.
        plan.holds_save =
            kept.save && there.folder && same_files(there.folder->files, kept.save->files);
        plan.card_save_time = there.card_save_time;
        kept.card = std::move(there.card);
    }
    switch (plan.kind) {
        case TargetKind::kind_card_image:
            plan.pcsx2_running = pcsx2_running();
            plan.backup = card_backup_path(request.target);
            break;
        case TargetKind::kind_folder:
            // A folder whose status cannot be read counts as not there.
            plan.folder_has_save =
                path_exists(request.target / path_from_utf8(request.disc.folder));
            break;
        case TargetKind::kind_new_card:
            plan.new_card_ecc = kept.look.new_card_ecc.value_or(false);
            break;
        case TargetKind::kind_save_file:
            plan.save_file_format = kept.look.save_file_format;
            break;
        case TargetKind::kind_refused:
            break;
    }
    // A device's folder takes no card with the ECC area: its firmware would put a blank card in
    // the place of one of a size it does not expect.
    if (in_device_folder(request.target)) {
        if (plan.kind == TargetKind::kind_new_card) plan.new_card_ecc = false;
        if (plan.kind == TargetKind::kind_card_image && kept.card &&
            card_image_has_ecc(kept.card->image))
            plan.refusal = ecc_card_refusal(request.target);
    }
    return judgement;
}

}  // namespace cardferry
