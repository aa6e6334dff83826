#pragma once

// The parts of an export's judgement that only the export itself reads: the look at its target
// and what that look found, in the writer's terms. The front ends see the judgement's plan alone.

#include <filesystem>
#include <optional>
#include <string>

#include "actions/export_request.h"
#include "card/save_folder.h"
#include "write/card_transaction.h"
#include "write/export.h"

namespace cardferry {

// What a target is, from one look at it: of kind_refused when it is nothing an export writes.
TargetKind target_kind(const TargetLook& look);
TargetKind target_kind(const std::filesystem::path& target);

// Why nothing can be written at the request's target, looked at as `look` and of the kind
// target_kind gave it, told without reading the profile: empty when the export can go ahead.
// A target of no kind that the system will not open to read (another program holds it without
// sharing it, or it may not be read) is refused with the system's reason, whatever the file may
// be. `unreadable`, where given, is set when the refusal is that the target cannot be read.
std::string target_refusal(const ExportRequest& request, const TargetLook& look, TargetKind kind,
                           bool* unreadable = nullptr);

// The judgement of an export's target, from one look at the disk: what it is and why nothing
// can be written there (empty when the export can go ahead).
struct TargetJudgement {
    TargetLook look;
    TargetKind kind = TargetKind::kind_refused;
    std::string refusal;
    bool unreadable = false;  // the refusal is that the target cannot be read
};
TargetJudgement judge_target(const ExportRequest& request);

// What the judgement read, which the export writes from.
struct ExportKept {
    TargetLook look;
    std::optional<OutSave> save;  // the profile's save, as the export writes it
    std::string save_error;       // why there is none, said where the export would write
    std::optional<CardOnDisk> card;
};

}  // namespace cardferry
