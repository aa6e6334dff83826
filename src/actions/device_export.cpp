/*
 * Finds the game's card on a device's drive and judges an export onto it. judge_device_export
 * narrows the choice in steps: the root must be a folder, hold a known layout, have one layout
 * settled and get a valid channel. Only then does device_card give the place, which becomes the
 * target for judge_export. Early stops are told in the judgement's own refusal, later ones in the
 * plan's.
 */
#include "actions/device_export.h"

#include <algorithm>
#include <utility>

#include "card/card_reader.h"
#include "os/host.h"
#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

bool card_image_has_ecc(const Bytes& image) {
    try {
        CardReader reader(image);
        reader.parse_superblock();
        return reader.geometry().has_ecc();
    } catch (const Bad&) {
        return false;  // no card: the export itself says why
    }
}

std::vector<DeviceDrive> device_drives(const std::vector<fs::path>& drives) {
    std::vector<DeviceDrive> found;
    for (const fs::path& drive : drives) {
        // Only drives already kept are compared, so the first mention decides a drive's place in
        // the list.
        const bool met = std::any_of(found.begin(), found.end(),
                                     [&](const DeviceDrive& d) { return d.root == drive; });
        if (met) continue;
        std::vector<DeviceLayout> layouts = layouts_on(drive);
        if (!layouts.empty()) found.push_back({drive, std::move(layouts)});
    }
    return found;
}

std::vector<DeviceDrive> device_drives() {
    std::vector<fs::path> drives = os::removable_drives();
    // The host's drives come after the system's; one that is in both lists is dropped by the
    // overload called below.
    for (const fs::path& drive : os::host_removable_drives())
        drives.push_back(drive);
    return device_drives(drives);
}

fs::path device_card_path(const fs::path& root, DeviceLayout layout, const GameDisc& disc) {
    // Only the path is taken here; the refusal device_card can give with it is heeded in
    // judge_device_export.
    return device_card(root, layout, disc, first_channel).card;
}

std::string ecc_card_refusal(const fs::path& card) {
    return utf8_from_path(card.filename()) +
           " has the ECC area after every page: the device would replace a card of this size; "
           "convert it first with --convert";
}

DeviceJudgement judge_device_export(const ExportRequest& request, const DeviceChoice& choice,
                                    const std::function<bool()>& pcsx2_running) {
    DeviceJudgement judged;
    if (!is_folder(choice.root)) {
        judged.refusal = utf8_from_path(choice.root) + " is no drive or folder";
        return judged;
    }
    judged.layouts = layouts_on(choice.root);
    std::vector<DeviceLayout> all;
    for (const DeviceLayoutName& name : device_layouts())
        all.push_back(name.layout);
    if (judged.layouts.empty()) {
        judged.refusal = utf8_from_path(choice.root) +
                         " has none of the folders of the memory card devices known: " +
                         layout_names(all, " or ");
        return judged;
    }
    DeviceLayout layout = judged.layouts.front();
    if (choice.layout) {
        if (std::find(judged.layouts.begin(), judged.layouts.end(), *choice.layout) ==
            judged.layouts.end()) {
            judged.refusal = utf8_from_path(choice.root) + " has no folder " +
                             layout_name(*choice.layout).name + ", only " +
                             layout_names(judged.layouts, " and ");
            return judged;
        }
        layout = *choice.layout;
    } else if (judged.layouts.size() > 1) {
        // Neither a refusal nor a judgement is set, which is how the caller knows it has to ask
        // for a layout.
        return judged;  // which one is the user's to say
    }
    // Only a channel the user chose is refused; without one, this layout goes on with
    // first_channel like the others.
    if (choice.channel && layout == DeviceLayout::opl) {
        judged.refusal = "Open PS2 Loader keeps one card for a game, in no channel";
        return judged;
    }
    const int channel = choice.channel.value_or(first_channel);
    if (channel < first_channel || channel > last_channel) {
        judged.refusal = "a device's channel is " + std::to_string(first_channel) + " to " +
                         std::to_string(last_channel);
        return judged;
    }
    DeviceCard card = device_card(choice.root, layout, request.disc, channel);
    ExportRequest onto = request;
    onto.target = card.card;
    ExportJudgement judgement = judge_export(onto, pcsx2_running);
    ExportPlan& plan = judgement.plan;
    // The device's own refusal replaces whatever judge_export said. The kind of the target is
    // tested only when neither has refused, so that an existing file which is no card image is not
    // taken for the game's card.
    if (!card.refusal.empty()) {
        plan.refusal = card.refusal;
    } else if (plan.refusal.empty()) {
        // The card lies in the device's folder: judge_export has made sure it gets no ECC area.
        if (plan.kind != TargetKind::kind_new_card && plan.kind != TargetKind::kind_card_image)
            plan.refusal = utf8_from_path(card.card) + " is there and is no memory card image";
    }
    // `plan` refers into `judgement`, so it has to be complete before the judgement is moved out
    // on the next line.
    plan.device = std::move(card);
    judged.judgement = std::move(judgement);
    return judged;
}

}  // namespace cardferry
