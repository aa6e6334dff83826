#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "actions/export_request.h"
#include "formats/save_format.h"
#include "sources/device_layout.h"

namespace cardferry {

struct ExportKept;  // what the judgement read, in the writer's terms (export_target.h)

// What an export to the request's target would do, told before anything is written, so that
// the window can ask its questions and both front ends refuse in the same words.
struct ExportPlan {
    TargetKind kind = TargetKind::kind_refused;
    // Why nothing can be written at the target, a lower-case phrase for "Not exported: %s.";
    // empty when the export can go ahead.
    std::string refusal;
    std::optional<std::int64_t> card_save_time;  // a card: the time of the disc's save on it
    bool folder_has_save = false;                // a folder: it holds the disc's save folder
    std::filesystem::path backup;                // a card: the backup its change will make
    bool pcsx2_running = false;                  // asked only for card targets
    // The refusal is that the target cannot be read ("NAME cannot be read: <system's reason>"),
    // so it may be a card another program holds; false when the refusal is that the target is
    // no card, folder or save file to make.
    bool unreadable = false;
    // A new card to make (kind_new_card): whether it gets the ECC spare area after every page
    // (.ps2 and .vm2) or holds the pages' data alone (.mcd, .mc2, .bin, .vmc).
    bool new_card_ecc = false;
    // A save file to make (kind_save_file): the format its extension names.
    const SaveFormat* save_file_format = nullptr;
    // A card image or folder that holds exactly the save the export would write, for that
    // disc: nothing is to be written and nothing asked (the request names its profile).
    bool holds_save = false;
    // An export onto a device's card (judge_device_export): where the card lies on the drive,
    // the folders and files made with it, and the loader's settings that link it.
    std::optional<DeviceCard> device;
};

// The one judgement of an export: the target looked at once (a card image read whole, its bytes
// kept for the change), the profile's save read once, and what both front ends need of them in
// the plan. The export itself (commit_export) takes all of it over: it reads nothing again but a
// card that another program has changed since.
struct ExportJudgement {
    ExportRequest request;
    ExportPlan plan;
    std::shared_ptr<ExportKept> kept;  // what was read, for the export alone
};
ExportJudgement judge_export(const ExportRequest& request,
                             const std::function<bool()>& pcsx2_running);

}  // namespace cardferry
