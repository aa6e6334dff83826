#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "actions/export_profile.h"
#include "write/export.h"
#include "write/safe_write.h"

namespace cardferry {

// What an export to a target would do, found out before anything is written: the window asks
// its questions from it, the console refuses from it.
struct ExportPlan {
    TargetKind kind = TargetKind::kind_other;
    // Why nothing can be written at the target, a lower-case phrase for "Not exported: %s.";
    // empty when the export can go ahead.
    std::string refusal;
    std::optional<std::int64_t> card_save_time;  // a card: the time of the disc's save on it
    bool folder_has_save = false;                // a folder: it holds the disc's save folder
    std::filesystem::path backup;                // a card: the backup its change will make
    bool pcsx2_running = false;                  // asked only for card targets
};

ExportPlan plan_export(const ExportRequest& request,
                       const std::function<bool()>& pcsx2_running = is_pcsx2_running);

}  // namespace cardferry
