#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sources/default_sources.h"
#include "sources/found.h"
#include "ui/window_start.h"
#include "ui/window_state.h"
#include "ui/window_view.h"

namespace cardferry::ui {

// What the main window decides: the game folder it works with, the sources it reads, the rows
// and messages it shows, the buttons it enables, the import it makes and the export and delete
// it starts. It owns the window's state and acts on the screen only through the view; the
// window's drawing asks it about rows.
class WindowLogic {
  public:
    using SourceList = std::function<DefaultSources()>;
    using Probe = std::function<bool()>;

    // `defaults` gives the sources read on every refresh before the ones the user added;
    // `pcsx2_running` tells whether the emulator runs, asked before a card is changed.
    WindowLogic(WindowView& view, SourceList defaults, Probe pcsx2_running);

    // Once, after the controls exist: the game folder, the first scan, the files named on the
    // command line, the warning about a missing game folder, the name from CARDFERRY_NAME.
    void start(const WindowStart& line);
    // Once, when the window is first on the screen: what start found to ask (the earlier copies
    // of a card named on the command line that cannot be read) is asked over the window.
    void shown();

    void set_game_folder(const std::filesystem::path& folder);
    void choose_game_folder();

    // Reads every source again and refills the saves list and the status line.
    void refresh_saves();
    // The Refresh button: the saves, then the profiles.
    void refresh();
    // Adds the paths that hold a save of the game to the user's sources, then refreshes.
    void add_sources(const std::vector<std::filesystem::path>& paths);
    void add_files();
    void add_folder();

    void refill_profile_list();
    void update_buttons();
    void update_export_button();

    // A row of the saves list has just become selected.
    void row_selected();
    // The Import button.
    void import_selected();
    // Enter pressed in the main window (not in a dialog over it): an import when one may be
    // made now, nothing otherwise.
    void enter_pressed();
    // A double click on a row: an import when one may be made, otherwise the focus goes to the
    // name field, where the missing name is typed.
    void row_double_clicked();
    // The Export button, or a double click on a profile.
    void export_selected();
    // The Delete button.
    void delete_selected();
    // Undo beside the status line: puts back the copy of the card that the last export or
    // delete onto a card image kept, and refreshes. Offered only until the next action.
    void undo();
    // The save row's menu: which of its items can be chosen for the selected row.
    struct RowMenu {
        bool copies = false;          // "Earlier copies of this card...": a card image's row
        bool show_in_folder = false;  // "Show in folder": any row
        // "Copy as a card for a device...": a card image's row, the card with the ECC area;
        // "Copy as a card for PCSX2...": one without it.
        bool copy_for_device = false;
        bool copy_for_pcsx2 = false;
    };
    RowMenu row_menu() const;
    // "Earlier copies of this card...": the dialog of the selected card's copies, Put back
    // (the restore, as Undo) and Move to the Recycle Bin (the dialog comes back without it).
    void show_copies();
    // The same dialog for a card given by its path (one that cannot be read has no row); a card
    // that was not among the sources, `add_when_put_back`, is once a copy is put back.
    void show_copies_of(const std::filesystem::path& card, bool add_when_put_back = false);
    // "Copy as a card for a device..." (`for_device`) and "Copy as a card for PCSX2...": the
    // selected save's card written again in the other form where the save dialog names, read
    // back before it is put there, and the saves read again.
    void copy_card(bool for_device);
    // "Show in folder": the selected save's card, file or folder in the shell's window.
    void show_in_folder();
    bool undo_offered() const { return state_.undo.has_value() || state_.undo_import.has_value(); }

    // What the rows of the saves list show beyond their cells, by the index their rows carry:
    // the save (null for an index outside the found list), whether it is drawn as one that can
    // be imported, and its tooltip (empty for none).
    const Found* save_at(int found_index) const;
    bool row_is_ready(int found_index) const;
    std::string row_tip(int found_index) const;

    // What the window holds, to look at: the game folder, the sources the user added, what
    // the last refresh found. Only the logic changes it.
    const WindowState& state() const { return state_; }
    // The disc the next export dialog preselects.
    int last_export_disc() const { return state_.last_export_disc; }
    // The position in the profiles list of the first profile with a save, or none.
    std::optional<std::size_t> first_profile_with_save() const;

  private:
    const Found* selected_save() const;
    // The ready saves of the selected rows, with their found-list indexes, in the rows' order.
    std::vector<NumberedSave> selected_ready() const;
    // An import may be started now: of several saves, or of one with its name typed.
    bool import_possible() const;
    // Import with several ready rows selected: the dialog of their names, then the import.
    void import_many_selected(const std::vector<NumberedSave>& ready);
    // The saves list after an import: the saves its profiles have marked so, and the rows that
    // were selected selected again.
    void mark_saves_keeping_selection();
    void offer_undo_import(std::vector<MadeProfile> made);
    // Export with several profiles selected: the disc and format, the folder, then the export.
    void export_many_selected(const std::vector<std::string>& profiles);
    void undo_import();
    // Every action but the undo's own offer takes Undo away: it undoes the last change only.
    void drop_undo();
    void offer_undo(std::optional<UndoOffer> offer);
    bool import_allowed() const;
    // The refresh, with what was read just before it: some of the sources, and the default
    // sources when they were gathered already.
    void refresh_saves_reusing(const std::vector<SourceRead>& read_before,
                               std::optional<DefaultSources> defaults);
    // A card added that cannot be read but has earlier copies: the offer of its copies.
    struct BrokenCard {
        std::filesystem::path path;
        std::string reason;
        std::size_t copies = 0;
    };
    void offer_copies(const BrokenCard& card);

    WindowView& view_;
    SourceList defaults_;
    Probe pcsx2_running_;
    WindowState state_;
    std::string profiles_failure_;  // why the last listing of the profiles failed, or empty
    // Questions wait for the window to be shown: between start and shown, an offer is kept.
    bool shown_ = true;
    std::optional<BrokenCard> waiting_offer_;
};

}  // namespace cardferry::ui
