#include "ui/window_logic.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "actions/import_save.h"
#include "os/text.h"
#include "port/game_folder.h"
#include "port/profiles.h"
#include "sources/open_source.h"
#include "ui/button_rules.h"
#include "ui/known_sources.h"
#include "ui/status_messages.h"
#include "ui/window_texts.h"

namespace cardferry::ui {

namespace fs = std::filesystem;

namespace {

class WaitCursor {
  public:
    explicit WaitCursor(WindowView& view) : view_(view) { view_.begin_wait(); }
    ~WaitCursor() { view_.end_wait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    WindowView& view_;
};

}  // namespace

WindowLogic::WindowLogic(WindowState& state, WindowView& view, SourceList defaults)
    : state_(state), view_(view), defaults_(std::move(defaults)) {}

void WindowLogic::start(const WindowStart& line) {
    // A folder named on the command line is taken as it is, so that the user sees it refused.
    set_game_folder(line.game.empty() ? find_game_folder() : line.game);
    refresh_saves();
    if (!line.files.empty()) add_sources(line.files);
    if (!have_game_folder(state_.game))
        view_.show_status(texts::game_not_found, StatusKind::warning);
    if (const char* name = std::getenv(texts::name_variable)) {
        view_.set_name_text(name);
        update_buttons();
    }
}

void WindowLogic::set_game_folder(const fs::path& folder) {
    state_.game = folder;
    view_.show_game_folder(have_game_folder(folder) ? utf8_from_path(folder)
                                                    : texts::folder_field_not_found);
    refill_profile_list();
    update_buttons();
}

void WindowLogic::choose_game_folder() {
    const std::vector<fs::path> chosen = view_.pick(true, false, texts::browse_title);
    if (chosen.empty()) return;
    const fs::path& folder = chosen.front();
    if (is_game_folder(folder)) {
        set_game_folder(folder);
        view_.show_status(texts::game_folder_is + utf8_from_path(folder), StatusKind::plain);
    } else {
        view_.show_status(utf8_from_path(folder) + texts::not_game_folder, StatusKind::warning);
    }
}

void WindowLogic::refresh_saves() {
    refresh_saves_reusing({});
}

void WindowLogic::refresh_saves_reusing(const std::vector<JustRead>& just_read) {
    {
        WaitCursor wait(view_);
        // A folder whose listing breaks off stops the scan; what was read until then stays,
        // and the failure is shown among the sources looked at.
        try {
            std::vector<fs::path> sources = defaults_();
            sources.insert(sources.end(), state_.added.begin(), state_.added.end());
            state_.scan.found.clear();
            state_.scan.looked_at.clear();
            SourceScanner scanner;
            std::size_t next = 0;  // the items just read come in the order they were added
            for (const fs::path& source : sources) {
                if (next < just_read.size() && just_read[next].path == source) {
                    const ScanResult& part = just_read[next++].scan;
                    state_.scan.found.insert(state_.scan.found.end(), part.found.begin(),
                                             part.found.end());
                    state_.scan.looked_at.insert(state_.scan.looked_at.end(),
                                                 part.looked_at.begin(), part.looked_at.end());
                    continue;
                }
                scanner.open(source, state_.scan.found, state_.scan.looked_at);
            }
        } catch (const std::exception& error) {
            state_.scan.looked_at.push_back({texts::looking_for_saves, error.what(), ""});
        }
    }
    const std::size_t ready = state_.scan.ready().size();
    view_.fill_saves(save_rows(state_.scan.found), ready > 0);
    view_.show_status(saves_count_message(ready), StatusKind::plain);
    update_buttons();
}

void WindowLogic::add_sources(const std::vector<fs::path>& paths) {
    KnownSources known;
    for (const fs::path& source : defaults_())
        known.add(source);
    for (const fs::path& source : state_.added)
        known.add(source);
    std::string note;
    // The refresh that follows takes what was just read of each added item instead of reading
    // it a second time; an item whose reading broke off is read again there.
    std::vector<JustRead> just_read;
    SourceScanner scanner;  // one read buffer for all the items
    for (const fs::path& path : paths) {
        if (known.holds(path)) continue;
        ScanResult item;
        std::vector<Found>& found = item.found;
        std::vector<LookedAt>& looked_at = item.looked_at;
        bool whole = true;
        try {
            scanner.open(path, found, looked_at);
        } catch (const std::exception& error) {
            whole = false;
            looked_at.push_back(
                {utf8_from_path(path), error.what(), utf8_from_path(path.filename())});
        }
        if (!found.empty()) {
            state_.added.push_back(path);
            known.add(path);
            if (whole) just_read.push_back({path, std::move(item)});
        } else if (note.empty()) {
            // Only the first item without a save is explained: one status line, one reason.
            note = looked_at.empty()
                       ? utf8_from_path(path.filename()) + texts::no_save_in_item
                       : looked_at.front().short_label + ": " + looked_at.front().reason;
            note += ".";
        }
    }
    refresh_saves_reusing(just_read);
    if (!note.empty()) view_.show_status(note, StatusKind::warning);
}

void WindowLogic::add_files() {
    const std::vector<fs::path> chosen = view_.pick(false, true, texts::add_files_title);
    if (!chosen.empty()) add_sources(chosen);
}

void WindowLogic::add_folder() {
    const std::vector<fs::path> chosen = view_.pick(true, false, texts::add_folder_title);
    if (!chosen.empty()) add_sources(chosen);
}

void WindowLogic::refill_profile_list() {
    std::vector<std::string> names;
    if (have_game_folder(state_.game)) names = list_profiles(saves_folder(state_.game));
    view_.fill_profiles(names);
}

void WindowLogic::update_buttons() {
    const Found* selected = selected_save();
    view_.set_delete_enabled(delete_enabled(selected));
    view_.set_import_enabled(import_enabled(selected, state_.game, view_.name_text()));
}

void WindowLogic::update_export_button() {
    view_.set_export_enabled(export_enabled(state_.game, view_.profile_selected()));
}

void WindowLogic::row_selected() {
    const Found* selected = selected_save();
    if (selected == nullptr) return;
    const StatusMessage message = selection_message(*selected);
    view_.show_status(message.text, message.kind);
}

const Found* WindowLogic::selected_save() const {
    const int index = view_.selected_found_index();
    if (index < 0 || static_cast<std::size_t>(index) >= state_.scan.found.size()) return nullptr;
    return &state_.scan.found[static_cast<std::size_t>(index)];
}

void WindowLogic::import_selected() {
    // The Import button is off in each of these cases; Enter and a double click end here too.
    const Found* selected = selected_save();
    if (selected == nullptr || !have_game_folder(state_.game) || !selected->reason.empty()) return;

    const ImportOutcome outcome = import_save(state_.game, view_.name_text(), *selected);
    switch (outcome.result) {
        case ImportOutcome::Result::refused:
            view_.show_status(outcome.message, StatusKind::warning);
            view_.focus_name_field();
            break;
        case ImportOutcome::Result::made:
            refill_profile_list();
            view_.scroll_profile_to_top(outcome.name);
            view_.set_name_text("");
            update_buttons();
            view_.show_status(texts::made_profile + outcome.name + texts::made_profile_end,
                              StatusKind::success);
            break;
        case ImportOutcome::Result::failed:
            view_.show_status(texts::not_imported + outcome.message + ".", StatusKind::warning);
            break;
    }
}

}  // namespace cardferry::ui
