#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_discs.h"
#include "ui/choice.h"
#include "ui/copies_texts.h"
#include "ui/export_choice.h"
#include "ui/export_many_texts.h"
#include "ui/import_names.h"
#include "ui/pick_request.h"
#include "ui/question.h"
#include "ui/save_rows.h"
#include "ui/status_kind.h"

namespace cardferry::ui {

// What the window's logic and its flows need of the windows on the screen. The Win32 windows
// are one; the tests give another that records what the user would see and answers as the
// user would. A view shows what it is told and hands back what the user answered; it decides
// nothing. Texts are UTF-8.
class WindowView {
  public:
    virtual ~WindowView() = default;

    virtual void show_status(const std::string& text, StatusKind kind) = 0;
    virtual void show_game_folder(const std::string& text) = 0;

    // Replaces every row of the saves list; with `select_first`, the first row is selected,
    // focused and scrolled into view.
    virtual void fill_saves(const std::vector<SaveRow>& rows, bool select_first) = 0;
    // Selects, focuses and scrolls into view the row of this found-list index, alone.
    virtual void select_save(int found_index) = 0;
    // Selects the rows of these found-list indexes, and no other; the first is focused.
    virtual void select_saves(const std::vector<int>& found_indexes) = 0;
    // The found-list index of the first selected row, or -1.
    virtual int selected_found_index() const = 0;
    // The found-list indexes of every selected row, in the rows' order (the list takes several
    // rows: Ctrl and Shift with a click or the arrows, and Ctrl+A).
    virtual std::vector<int> selected_found_indexes() const = 0;

    // Replaces the profiles list; it is left without a selection.
    virtual void fill_profiles(const std::vector<std::string>& names) = 0;
    // The name of the selected profile, or none; none too when several are selected.
    virtual std::optional<std::string> selected_profile() const = 0;
    // The names of every selected profile, in the list's order (Ctrl and Shift select several).
    virtual std::vector<std::string> selected_profiles() const = 0;
    // Scrolls the profiles list so that the entry of this name is the top one, if it is there.
    virtual void scroll_profile_to_top(const std::string& name) = 0;

    virtual std::string name_text() const = 0;
    virtual void set_name_text(const std::string& text) = 0;
    virtual void focus_name_field() = 0;

    virtual void set_delete_enabled(bool enabled) = 0;
    virtual void set_import_enabled(bool enabled) = 0;
    // The Import button's text, as the user reads it (its access key is the window's).
    virtual void set_import_text(const std::string& text) = 0;
    virtual void set_export_enabled(bool enabled) = 0;
    // The Export button's text, as the user reads it (its access key is the window's).
    virtual void set_export_text(const std::string& text) = 0;
    // Shows or hides Undo beside the status line.
    virtual void show_undo(bool shown) = 0;

    // The window takes no input and shows the wait cursor from begin_busy until end_busy (the
    // calls come in pairs, never nested); afterwards it is usable again, and in front when it
    // was before.
    virtual void begin_busy() = 0;
    virtual void end_busy() = 0;

    // The system's picker; an empty list when cancelled or when it cannot be shown.
    virtual std::vector<std::filesystem::path> pick(const PickRequest& request) = 0;
    // The export dialog for this profile, the disc of `disc` preselected; none when it is
    // cancelled or cannot be shown.
    virtual std::optional<ExportChoice> ask_export_target(const std::string& profile, int disc) = 0;
    // A choice among the request's options: the place of the one chosen, none when the dialog is
    // cancelled or cannot be shown.
    virtual std::optional<std::size_t> ask_choice(const ChoiceRequest& request) = 0;
    // The dialog of an import of several saves: the user changes the names in `names` in place;
    // true when Import all was pressed, false for Cancel or a dialog that cannot be shown.
    virtual bool ask_import_names(ImportNames& names) = 0;
    // The dialog of an export of several profiles: the disc (row `disc` preselected) and the
    // format; none when it is cancelled or cannot be shown.
    virtual std::optional<ExportManyChoice> ask_export_many(std::size_t profiles, int disc) = 0;
    // A warning question; true exactly when the user pressed its action button.
    virtual bool ask(const Question& question) = 0;
    // The dialog of a card's earlier copies; none when it is closed or cannot be shown.
    virtual std::optional<CopiesAnswer> ask_copies(const CopiesRequest& request) = 0;
    // The shell's folder window of the item's folder, the item selected in it.
    virtual void show_in_folder(const std::filesystem::path& item) = 0;
    // The system's save dialog; none when cancelled or when it cannot be shown.
    virtual std::optional<SaveFileAnswer> ask_save_file(const SaveFileRequest& request) = 0;
};

// The window busy for as long as this lives, however the action ends: every scan, import,
// export and delete runs under one, since each may show something of its own (the shell's
// question before a folder is destroyed) while the window must not be used. The window's
// own questions come before and after them, each modal over the window by itself.
class Busy {
  public:
    explicit Busy(WindowView& view) : view_(view) { view_.begin_busy(); }
    ~Busy() { view_.end_busy(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    WindowView& view_;
};

}  // namespace cardferry::ui
