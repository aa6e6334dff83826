#pragma once

// An export onto the game's card on a memory-card device's SD card or a loader's USB drive,
// named by the drive alone: the card's place is told from the layout of what is on the drive,
// and the export is then the ordinary one onto that card (a new card where there is none).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actions/export_plan.h"
#include "base/bytes.h"
#include "sources/device_layout.h"

namespace cardferry {

// The drive (or a folder laid out as one) and, where the user chose them, its layout and the
// device's channel.
struct DeviceChoice {
    std::filesystem::path root;
    std::optional<DeviceLayout> layout;
    std::optional<int> channel;
};

// What the look at the drive gave: the layouts found on it, and, once one layout is settled
// (the only one there, or the one chosen), the judgement of the export onto its card. None where
// the drive holds two layouts or more and none was chosen: the window asks which, the console
// says how to choose. `refusal` says why nothing can be written there at all (no drive, no
// layout known, a layout chosen that is not there); the judgement's plan carries its own.
struct DeviceJudgement {
    std::vector<DeviceLayout> layouts;
    std::string refusal;
    std::optional<ExportJudgement> judgement;
};

// Judges the export of `request` (whose target is set to the card found) onto the drive.
// Within a device's folders the card is never one with the ECC area: a new one is made without
// it whatever its name says, and an existing one with it is refused ("the device would replace
// a card of this size"), for the device's firmware replaces a card of a size it does not expect
// with a blank one.
DeviceJudgement judge_device_export(const ExportRequest& request, const DeviceChoice& choice,
                                    const std::function<bool()>& pcsx2_running);

// A drive laid out as one or more devices' drives, and those layouts.
struct DeviceDrive {
    std::filesystem::path root;
    std::vector<DeviceLayout> layouts;
};
// Those of `drives` that are laid out as a device's, in their order, each once.
std::vector<DeviceDrive> device_drives(const std::vector<std::filesystem::path>& drives);
// The same of the system's removable drives that are ready (under wine, the host's too).
std::vector<DeviceDrive> device_drives();

// Where the game's card for the disc lies on the drive in that layout, channel 1 (or slot 0).
std::filesystem::path device_card_path(const std::filesystem::path& root, DeviceLayout layout,
                                       const GameDisc& disc);

// Whether a card image read whole has the ECC area after every page; false for no card.
bool card_image_has_ecc(const Bytes& image);

// The refusal of a card with the ECC area in a device's folder.
std::string ecc_card_refusal(const std::filesystem::path& card);

}  // namespace cardferry
