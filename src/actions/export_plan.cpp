#include "actions/export_plan.h"

#include <system_error>

#include "os/text.h"
#include "write/card_transaction.h"

namespace cardferry {

namespace fs = std::filesystem;

ExportPlan plan_export(const ExportRequest& request, const std::function<bool()>& pcsx2_running) {
    const fs::path& target = request.target;
    const DiscRow& disc = request.disc;
    ExportPlan plan;
    plan.kind = target_kind(target);
    switch (plan.kind) {
        case TargetKind::kind_card_image: {
            std::int64_t saved = 0;
            if (find_card_save(target, disc.folder, saved)) plan.card_save_time = saved;
            plan.backup = card_backup_path(target);
            plan.pcsx2_running = pcsx2_running();
            break;
        }
        case TargetKind::kind_folder: {
            std::error_code ec;
            plan.folder_has_save = fs::exists(target / disc.folder, ec) && !ec;
            break;
        }
        case TargetKind::kind_psu:
        case TargetKind::kind_max:
        case TargetKind::kind_cbs:
            break;
        case TargetKind::kind_other:
            plan.refusal = utf8_from_path(target) +
                           " is neither a PS2 memory card image, a folder, nor a .psu, .max or "
                           ".cbs file to make";
            break;
    }
    return plan;
}

}  // namespace cardferry
