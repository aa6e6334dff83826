#include "ui/window_logic.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "actions/card_conversion.h"
#include "actions/card_copies.h"
#include "actions/export_many.h"
#include "actions/import_many.h"
#include "actions/import_save.h"
#include "actions/outcome_sentences.h"
#include "actions/profile_saves.h"
#include "os/known_paths.h"
#include "os/text.h"
#include "port/game_folder.h"
#include "sources/recognise_saves.h"
#include "ui/button_rules.h"
#include "ui/card_copy_texts.h"
#include "ui/copies_texts.h"
#include "ui/delete_flow.h"
#include "ui/export_flow.h"
#include "ui/export_many_texts.h"
#include "ui/file_types.h"
#include "ui/import_names.h"
#include "ui/main_controls.h"
#include "ui/restore_flow.h"
#include "ui/restore_texts.h"
#include "ui/status_messages.h"
#include "ui/window_texts.h"

namespace cardferry::ui {

namespace fs = std::filesystem;

WindowLogic::WindowLogic(WindowView& view, SourceList defaults, Probe pcsx2_running)
    : view_(view), defaults_(std::move(defaults)), pcsx2_running_(std::move(pcsx2_running)) {}

void WindowLogic::start(const WindowStart& line) {
    shown_ = false;
    // A folder named on the command line is taken as it is, so that the user sees it refused.
    set_game_folder(line.game.empty() ? find_game_folder() : line.game);
    // The files named on the command line are added as if dropped, and the adding reads every
    // source; a refresh before it would read them all once more for nothing.
    if (line.files.empty()) {
        refresh_saves();
    } else {
        add_sources(line.files);
    }
    if (!have_game_folder(state_.game))
        view_.show_status(tr(texts::game_not_found), StatusKind::warning);
    // The count of saves said since would hide why the profiles list is empty.
    if (!profiles_failure_.empty()) view_.show_status(profiles_failure_, StatusKind::warning);
    if (const char* name = std::getenv(texts::name_variable)) {
        view_.set_name_text(name);
        update_buttons();
    }
}

void WindowLogic::set_game_folder(const fs::path& folder) {
    state_.game = folder;
    view_.show_game_folder(have_game_folder(folder) ? utf8_from_path(folder)
                                                    : tr(texts::folder_field_not_found));
    refill_profile_list();
    // Which saves the profiles have is the new folder's to say.
    if (!state_.scan.found.empty()) {
        mark_profile_saves(state_.game, state_.scan.found);
        view_.fill_saves(save_rows(state_.scan.found), !state_.scan.ready().empty());
    }
    update_buttons();
}

void WindowLogic::choose_game_folder() {
    drop_undo();
    const std::vector<fs::path> chosen = view_.pick({true, false, tr(texts::browse_title), {}});
    if (chosen.empty()) return;
    const fs::path& folder = chosen.front();
    if (is_game_folder(folder)) {
        set_game_folder(folder);
        view_.show_status(fill(tr(texts::game_folder_is), {utf8_from_path(folder)}),
                          StatusKind::plain);
    } else {
        view_.show_status(fill(tr(texts::not_game_folder), {utf8_from_path(folder)}),
                          StatusKind::warning);
    }
}

void WindowLogic::refresh_saves() {
    refresh_saves_reusing({}, std::nullopt);
}

void WindowLogic::refresh() {
    drop_undo();
    refresh_saves();
    refill_profile_list();
}

void WindowLogic::refresh_saves_reusing(const std::vector<SourceRead>& read_before,
                                        std::optional<DefaultSources> defaults) {
    {
        const Busy busy(view_);
        // The default sources gathered just before (by an add) are taken as they were.
        const auto gather = [this, &defaults] {
            return defaults ? std::move(*defaults) : defaults_();
        };
        state_.scan = scan_sources_noting_failure(gather, state_.added, read_before);
        mark_profile_saves(state_.game, state_.scan.found);
    }
    const std::size_t ready = state_.scan.ready().size();
    view_.fill_saves(save_rows(state_.scan.found), ready > 0);
    view_.show_status(saves_count_message(ready), StatusKind::plain);
    update_buttons();
}

void WindowLogic::add_sources(const std::vector<fs::path>& paths) {
    drop_undo();
    std::vector<SourceRead> reads;
    std::optional<DefaultSources> defaults;
    std::string note;
    // The item explained, where it is a card that cannot be read and has earlier copies.
    std::optional<BrokenCard> broken;
    {
        const Busy busy(view_);
        KnownPaths known;
        // The default sources may fail to be listed as any folder may; the refresh that follows
        // gathers them again and records that among the sources looked at, and the items are
        // still added meanwhile.
        try {
            defaults = defaults_();
            for (const fs::path& source : defaults->sources)
                known.add(source);
        } catch (const std::exception&) {
            defaults.reset();
        }
        for (const fs::path& source : state_.added)
            known.add(source);
        SourceScanner scanner;  // one read buffer for all the items
        for (const fs::path& path : paths) {
            if (known.holds(path)) continue;
            SourceRead read = read_source(scanner, path);
            if (!read.result.found.empty()) {
                state_.added.push_back(path);
                known.add(path);
                // The refresh takes what was just read instead of reading the item again.
                reads.push_back(std::move(read));
            } else if (note.empty()) {
                // Only the first item without a save is explained: one status line, one reason.
                const std::vector<LookedAt>& looked_at = read.result.looked_at;
                note = looked_at.empty()
                           ? fill(tr(texts::no_save_in_item), {utf8_from_path(path.filename())})
                           : looked_at.front().short_label + ": " + tr(looked_at.front().reason);
                note += ".";
                if (!looked_at.empty() && looked_at.front().reason != no_game_save) {
                    const std::size_t copies = count_copies(path);
                    if (copies > 0) broken = BrokenCard{path, looked_at.front().reason, copies};
                }
            }
        }
    }
    refresh_saves_reusing(reads, std::move(defaults));
    if (!note.empty()) view_.show_status(note, StatusKind::warning);
    if (broken) offer_copies(*broken);
}

// A card that cannot be read is mended by putting back an earlier copy: where it has some, the
// window offers them, over the window once it is shown.
void WindowLogic::offer_copies(const BrokenCard& card) {
    if (!shown_) {
        waiting_offer_ = card;
        return;
    }
    if (view_.ask(broken_card_question(card.path, card.reason, card.copies)))
        show_copies_of(card.path, true);
}

void WindowLogic::shown() {
    shown_ = true;
    if (!waiting_offer_) return;
    const BrokenCard card = *waiting_offer_;
    waiting_offer_.reset();
    offer_copies(card);
}

void WindowLogic::add_files() {
    const std::vector<fs::path> chosen =
        view_.pick({false, true, tr(texts::add_files_title), source_file_types()});
    if (!chosen.empty()) add_sources(chosen);
}

void WindowLogic::add_folder() {
    const std::vector<fs::path> chosen = view_.pick({true, false, tr(texts::add_folder_title), {}});
    if (!chosen.empty()) add_sources(chosen);
}

void WindowLogic::refill_profile_list() {
    std::vector<std::string> names;
    profiles_failure_.clear();
    if (have_game_folder(state_.game)) {
        // The profiles folder may fail to be listed as any folder may: the list stays empty
        // and the status line says why, and the window goes on.
        try {
            names = profiles_in(state_.game);
        } catch (const std::exception& error) {
            profiles_failure_ = fill(tr(texts::profiles_not_listed), {error.what()});
        }
    }
    view_.fill_profiles(names);
    // The list is left without a selection, so there is no profile to export.
    view_.set_export_enabled(false);
    if (!profiles_failure_.empty()) view_.show_status(profiles_failure_, StatusKind::warning);
}

void WindowLogic::update_buttons() {
    const Found* selected = selected_save();
    view_.set_delete_enabled(delete_enabled(selected));
    const std::size_t ready = selected_ready().size();
    view_.set_import_text(ready > 1 ? import_many_button(ready)
                                    : tr(main_control(MainControl::import_button).text.text));
    view_.set_import_enabled(import_possible());
}

void WindowLogic::update_export_button() {
    const std::size_t selected = view_.selected_profiles().size();
    view_.set_export_text(selected > 1 ? export_many_button(selected)
                                       : tr(main_control(MainControl::export_button).text.text));
    view_.set_export_enabled(
        export_enabled(state_.game, selected > 1 || view_.selected_profile().has_value()));
}

void WindowLogic::row_selected() {
    const Found* selected = selected_save();
    if (selected == nullptr) return;
    // The status line tells of the row now, no longer of the change.
    drop_undo();
    if (const std::size_t ready = selected_ready().size(); ready > 1) {
        view_.show_status(fill(tr(texts::saves_selected), {std::to_string(ready)}),
                          StatusKind::plain);
        return;
    }
    const StatusMessage message = selection_message(*selected);
    view_.show_status(message.text, message.kind);
}

const Found* WindowLogic::save_at(int found_index) const {
    if (found_index < 0 || static_cast<std::size_t>(found_index) >= state_.scan.found.size())
        return nullptr;
    return &state_.scan.found[static_cast<std::size_t>(found_index)];
}

bool WindowLogic::row_is_ready(int found_index) const {
    const Found* save = save_at(found_index);
    return save != nullptr && save->reason.empty();
}

std::string WindowLogic::row_tip(int found_index) const {
    const Found* save = save_at(found_index);
    return save == nullptr ? std::string() : row_tooltip(*save);
}

std::optional<std::size_t> WindowLogic::first_profile_with_save() const {
    if (!have_game_folder(state_.game)) return std::nullopt;
    const std::vector<std::string> names = profiles_in(state_.game);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (has_save_to_export(state_.game, names[i])) return i;
    }
    return std::nullopt;
}

const Found* WindowLogic::selected_save() const {
    return save_at(view_.selected_found_index());
}

bool WindowLogic::import_allowed() const {
    return import_enabled(selected_save(), state_.game, view_.name_text());
}

std::vector<NumberedSave> WindowLogic::selected_ready() const {
    std::vector<NumberedSave> ready;
    for (int index : view_.selected_found_indexes()) {
        const Found* save = save_at(index);
        if (save != nullptr && save->reason.empty())
            ready.push_back({save, static_cast<std::size_t>(index)});
    }
    return ready;
}

bool WindowLogic::import_possible() const {
    if (selected_ready().size() > 1) return have_game_folder(state_.game);
    return import_allowed();
}

void WindowLogic::mark_saves_keeping_selection() {
    const std::vector<int> selected = view_.selected_found_indexes();
    mark_profile_saves(state_.game, state_.scan.found);
    view_.fill_saves(save_rows(state_.scan.found), false);
    view_.select_saves(selected);
}

void WindowLogic::import_many_selected(const std::vector<NumberedSave>& ready) {
    drop_undo();
    std::optional<ImportNames> names;
    {
        const Busy busy(view_);
        // Numbered 1 to n, as the dialog shows them.
        std::vector<NumberedSave> numbered;
        numbered.reserve(ready.size());
        for (const NumberedSave& save : ready)
            numbered.push_back({save.save, numbered.size() + 1});
        names.emplace(plan_import(state_.game, numbered, ""), profiles_in(state_.game));
    }
    // Cancel, or a dialog that cannot be shown: nothing is made.
    if (!view_.ask_import_names(*names)) return;
    ImportMany done;
    {
        const Busy busy(view_);
        done = import_planned(state_.game, names->plan());
    }
    refill_profile_list();
    mark_saves_keeping_selection();
    const std::size_t made = done.count(ImportedSave::Result::made);
    const std::size_t failed = done.count(ImportedSave::Result::failed);
    // One line for the whole import: where some failed, the first one's reason, since the
    // status line has room for one.
    std::string where_told;
    for (const ImportedSave& save : done.saves) {
        if (save.result != ImportedSave::Result::failed) continue;
        where_told = " (" + save.name + ": " + save.error + ")";
        break;
    }
    view_.show_status(sentences::made_profiles(made, done.count(ImportedSave::Result::had_already),
                                               failed, where_told),
                      failed > 0 ? StatusKind::warning : StatusKind::success);
    update_buttons();
    if (!done.made.empty()) offer_undo_import(std::move(done.made));
}

void WindowLogic::import_selected() {
    if (const std::vector<NumberedSave> ready = selected_ready(); ready.size() > 1) {
        if (have_game_folder(state_.game)) import_many_selected(ready);
        return;
    }
    // The Import button is off in each of these cases; Enter and a double click end here too.
    const Found* selected = selected_save();
    if (selected == nullptr || !have_game_folder(state_.game) || !selected->reason.empty()) return;
    drop_undo();

    ImportOutcome outcome;
    bool made_profiles_folder = false;
    {
        const Busy busy(view_);
        made_profiles_folder = !has_profiles_folder(state_.game);
        outcome = import_save(state_.game, view_.name_text(), *selected);
    }
    switch (outcome.result) {
        case ImportOutcome::Result::refused:
            view_.show_status(outcome.message, StatusKind::warning);
            view_.focus_name_field();
            break;
        case ImportOutcome::Result::made:
            refill_profile_list();
            // The save just made a profile is marked as that profile's now, and stays selected.
            {
                const int selected_index = view_.selected_found_index();
                mark_profile_saves(state_.game, state_.scan.found);
                view_.fill_saves(save_rows(state_.scan.found), false);
                view_.select_save(selected_index);
            }
            view_.scroll_profile_to_top(outcome.name);
            view_.set_name_text("");
            update_buttons();
            view_.show_status(
                fill(tr(texts::after_made_profile), {sentences::made_profile(outcome.name)}),
                StatusKind::success);
            offer_undo_import(
                {made_profile_of(state_.game, outcome.name, *selected, made_profiles_folder)});
            break;
        case ImportOutcome::Result::failed:
            view_.show_status(sentences::not_imported(outcome.message), StatusKind::warning);
            break;
    }
}

void WindowLogic::enter_pressed() {
    if (import_possible()) import_selected();
}

void WindowLogic::row_double_clicked() {
    if (import_possible()) {
        import_selected();
    } else {
        view_.focus_name_field();
    }
}

void WindowLogic::export_many_selected(const std::vector<std::string>& profiles) {
    drop_undo();
    const std::optional<ExportManyChoice> choice =
        view_.ask_export_many(profiles.size(), state_.last_export_disc);
    if (!choice) return;
    state_.last_export_disc = choice->disc;
    const std::vector<fs::path> folder =
        view_.pick({true, false, tr(export_many_folder_title), {}});
    if (folder.empty()) return;
    const std::vector<const FileKind*> formats = export_many_formats();
    const GameDisc& disc = game_discs().at(static_cast<std::size_t>(choice->disc));
    std::vector<ExportedProfile> done;
    {
        const Busy busy(view_);
        done = export_profiles(state_.game, profiles, disc, folder.front(),
                               *formats.at(choice->format), false);
    }
    refresh_saves();
    const std::size_t failed = count_of(done, ExportedProfile::Result::failed);
    // One line for them all: where some failed, the first one's reason.
    std::string where_told;
    for (const ExportedProfile& profile : done) {
        if (profile.result != ExportedProfile::Result::failed) continue;
        where_told = " (" + profile.profile + ": " + profile.error + ")";
        break;
    }
    view_.show_status(sentences::exported_profiles(
                          count_of(done, ExportedProfile::Result::exported),
                          count_of(done, ExportedProfile::Result::had_already), failed, where_told),
                      failed > 0 ? StatusKind::warning : StatusKind::success);
}

void WindowLogic::export_selected() {
    if (const std::vector<std::string> several = view_.selected_profiles(); several.size() > 1) {
        if (have_game_folder(state_.game)) export_many_selected(several);
        return;
    }
    const std::optional<std::string> profile = view_.selected_profile();
    if (!profile || !have_game_folder(state_.game)) return;
    drop_undo();
    offer_undo(
        ExportFlow(view_, pcsx2_running_)
            .run(state_.game, *profile, state_.last_export_disc, [this] { refresh_saves(); }));
}

void WindowLogic::delete_selected() {
    const Found* selected = selected_save();
    if (selected == nullptr) return;
    // A copy: the refresh after the delete replaces the found list the messages are made from.
    const Found save = *selected;
    drop_undo();
    offer_undo(DeleteFlow(view_, pcsx2_running_).run(save, [this] { refresh_saves(); }));
}

void WindowLogic::undo() {
    if (state_.undo_import) {
        undo_import();
        return;
    }
    if (!state_.undo) return;
    const UndoOffer offer = *state_.undo;
    // A Cancel at the question keeps the offer; anything else ends it (the refresh after a
    // put back among them).
    const RestoreFlow::Result result =
        RestoreFlow(view_, pcsx2_running_)
            .run(offer.card, offer.copy, before_change(offer.change), [this] { refresh(); });
    if (result != RestoreFlow::Result::cancelled) drop_undo();
}

WindowLogic::RowMenu WindowLogic::row_menu() const {
    const Found* selected = selected_save();
    RowMenu menu;
    menu.copies = selected != nullptr && selected->kind == SourceKind::card_image;
    menu.show_in_folder = selected != nullptr;
    if (menu.copies) {
        const std::optional<bool> ecc = card_has_ecc(selected->path);
        menu.copy_for_device = ecc == true;
        menu.copy_for_pcsx2 = ecc == false;
    }
    return menu;
}

void WindowLogic::copy_card(bool for_device) {
    const Found* selected = selected_save();
    if (selected == nullptr || selected->kind != SourceKind::card_image) return;
    drop_undo();
    const fs::path card = selected->path;
    const std::optional<SaveFileAnswer> answer =
        view_.ask_save_file(card_copy_request(card, for_device));
    if (!answer) return;
    const fs::path copy = with_card_copy_extension(answer->path, for_device);
    CardConversion made;
    {
        const Busy busy(view_);
        made = convert_card_file(card, copy);
    }
    if (!made.outcome.done) {
        view_.show_status(card_not_copied_message(made.outcome.error), StatusKind::warning);
        return;
    }
    refresh();
    view_.show_status(card_copied_message(copy, card, made.with_ecc, made.size, made.folders),
                      StatusKind::success);
}

void WindowLogic::show_copies() {
    const Found* selected = selected_save();
    if (selected == nullptr || selected->kind != SourceKind::card_image) return;
    // A copy of the path: the refresh after a put back replaces the rows.
    show_copies_of(fs::path(selected->path));
}

void WindowLogic::show_copies_of(const fs::path& card, bool add_when_put_back) {
    drop_undo();
    for (;;) {
        std::vector<CopyLook> looks;
        {
            const Busy busy(view_);
            looks = look_at_copies(card);
        }
        if (looks.empty()) {
            view_.show_status(no_copies_message(card), StatusKind::plain);
            return;
        }
        const std::optional<CopiesAnswer> answer = view_.ask_copies(copies_request(card, looks));
        if (!answer || answer->copy >= looks.size()) return;
        const fs::path copy = looks[answer->copy].path;
        if (answer->action == CopiesAnswer::Action::put_back) {
            RestoreFlow(view_, pcsx2_running_).run(card, copy, sentences::from_copy(copy), [&] {
                // A card that could not be read was not among the sources; mended, it is.
                if (add_when_put_back) state_.added.push_back(card);
                refresh();
            });
            return;
        }
        Outcome outcome;
        {
            const Busy busy(view_);
            outcome = recycle_copy(copy);
        }
        if (!outcome.done) {
            view_.show_status(copy_not_recycled_message(outcome.error), StatusKind::warning);
            return;
        }
        view_.show_status(copy_recycled_message(copy), StatusKind::success);
    }
}

void WindowLogic::show_in_folder() {
    const Found* selected = selected_save();
    if (selected == nullptr) return;
    drop_undo();
    // A folder card's save is its own folder in the card's; every other source is the item.
    view_.show_in_folder(selected->kind == SourceKind::folder_card
                             ? selected->path / path_from_utf8(selected->folder)
                             : selected->path);
}

void WindowLogic::undo_import() {
    const std::vector<MadeProfile> made = std::move(*state_.undo_import);
    drop_undo();
    std::string error;
    bool done = false;
    {
        const Busy busy(view_);
        done = cardferry::undo_import(made, error);
    }
    refill_profile_list();
    mark_saves_keeping_selection();
    update_buttons();
    if (!done) {
        view_.show_status(fill(tr(texts::not_undone), {tr(error)}), StatusKind::warning);
        return;
    }
    const std::string what =
        made.size() == 1 ? "the profile " + made.front().name
                         : "the " + std::to_string(made.size()) + " profiles the import made";
    view_.show_status(fill(tr(texts::took_back), {what}), StatusKind::success);
}

void WindowLogic::offer_undo_import(std::vector<MadeProfile> made) {
    state_.undo_import = std::move(made);
    view_.show_undo(true);
}

void WindowLogic::drop_undo() {
    if (!state_.undo && !state_.undo_import) return;
    state_.undo.reset();
    state_.undo_import.reset();
    view_.show_undo(false);
}

void WindowLogic::offer_undo(std::optional<UndoOffer> offer) {
    if (!offer) return;
    state_.undo = std::move(offer);
    view_.show_undo(true);
}

}  // namespace cardferry::ui
