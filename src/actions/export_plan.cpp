#include "actions/export_plan.h"

#include <algorithm>
#include <utility>
#include <vector>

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

bool holds_save(const fs::path& target, TargetKind kind, const OutSave& save) {
    const std::optional<SaveFolder> there = save_there(target, kind, save.name);
    return there && same_files(there->files, save.files);
}

ExportPlan plan_export(const ExportRequest& request, const std::function<bool()>& pcsx2_running) {
    ExportPlan plan;
    TargetJudgement judged = judge_target(request);
    plan.kind = judged.kind;
    plan.refusal = std::move(judged.refusal);
    plan.unreadable = judged.unreadable;
    if (!plan.refusal.empty()) return plan;
    if (plan.kind == TargetKind::kind_card_image || plan.kind == TargetKind::kind_folder) {
        // The export itself says why a profile cannot be written out; here it only tells
        // whether the target has what it would write.
        OutSave save;
        std::string error;
        plan.holds_save = !request.profile.empty() && make_out_save(request, save, error) &&
                          holds_save(request.target, plan.kind, save);
    }
    switch (plan.kind) {
        case TargetKind::kind_card_image: {
            plan.pcsx2_running = pcsx2_running();
            std::int64_t saved = 0;
            if (find_card_save(request.target, request.disc.folder, saved))
                plan.card_save_time = saved;
            plan.backup = card_backup_path(request.target);
            break;
        }
        case TargetKind::kind_folder:
            // A folder whose status cannot be read counts as not there.
            plan.folder_has_save =
                path_exists(request.target / path_from_utf8(request.disc.folder));
            break;
        case TargetKind::kind_new_card:
            plan.new_card_ecc = judged.look.new_card_ecc.value_or(false);
            break;
        case TargetKind::kind_save_file:
            plan.save_file_format = judged.look.save_file_format;
            break;
        case TargetKind::kind_refused:
            break;
    }
    return plan;
}

}  // namespace cardferry
