#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "actions/device_export.h"
#include "actions/export_plan.h"
#include "game/game_discs.h"
#include "ui/restore_flow.h"
#include "ui/window_view.h"

namespace cardferry::ui {

// Everything the window does after "Export to a card or file...": the export dialog (the disc
// and the kind of target), the target itself, the question before anything that is there is
// written over or while PCSX2 may hold the card, the export, the refresh and the status line.
// Every way out of a dialog before the export ends it with nothing written and nothing said.
class ExportFlow {
  public:
    // `drives` gives the removable drives laid out as a device's, offered by the device's link.
    ExportFlow(
        WindowView& view, std::function<bool()> pcsx2_running,
        std::function<std::vector<DeviceDrive>()> drives = [] { return device_drives(); });

    // Exports the profile of the game folder. `last_disc` is the disc the dialog preselects;
    // it becomes the disc chosen there, whatever follows. `refresh` reads the saves again after
    // a save was written, before the status line says where.
    // A card image changed gives the undo of the change.
    std::optional<UndoOffer> run(const std::filesystem::path& game, const std::string& profile,
                                 int& last_disc, const std::function<void()>& refresh);

  private:
    // Where the save goes, as the user chose and confirmed it, with the judgement made of it
    // (none for a save file, judged as it is written).
    struct Target {
        std::filesystem::path path;
        bool overwrite = false;     // a save of the disc there may be replaced
        bool replace_file = false;  // a save file there may be replaced
        bool new_card = false;      // a new card is made there
        std::optional<ExportJudgement> judged;
    };
    std::optional<Target> into_folder(const std::string& profile, const GameDisc& disc);
    std::optional<Target> onto_card(const std::string& profile, const GameDisc& disc);
    std::optional<Target> as_save_file(const std::string& profile, const GameDisc& disc);
    std::optional<Target> onto_new_card(const std::string& profile, const GameDisc& disc);
    // The game's card of a device: its drive chosen among those laid out as a device's (or
    // picked), the device asked where the drive holds two layouts, then the card's questions.
    std::optional<Target> onto_device(const std::string& profile, const GameDisc& disc);
    // The card chosen, once it is known to be one that can be written: the question about its
    // save for the disc, or about PCSX2 holding it.
    // `plan` is plan_for the card.
    std::optional<Target> onto_this_card(const std::string& profile, const GameDisc& disc,
                                         const std::filesystem::path& card, ExportJudgement judged);

    // The judgement of the target, the profile named, so that a target holding the save
    // already is told.
    // `replace_file`: a save file there may be replaced (the user has been asked).
    ExportJudgement judge(const std::string& profile, const GameDisc& disc,
                          const std::filesystem::path& target, bool replace_file = false) const;

    WindowView& view_;
    std::function<bool()> pcsx2_running_;
    std::function<std::vector<DeviceDrive>()> drives_;
    std::filesystem::path game_;
};

}  // namespace cardferry::ui
