#pragma once

// A view of the window that keeps what the user would see (the game folder field, the rows,
// the profiles, the buttons, the status line) and answers the pickers, dialogs and questions
// as a user would, from answers the test sets up beforehand. A picker, dialog or question that
// no answer was set up for fails the test, saying what was asked: a test that forgot to answer
// never takes the cancel path unawares; one that means Cancel queues it. What happens is also
// kept in order, so that a test can tell what came before what.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/window_view.h"

namespace cardferry::ui {

struct Status {
    std::string text;
    StatusKind kind;
};

class RecordingView : public WindowView {
  public:
    void show_status(const std::string& text, StatusKind kind) override {
        statuses.push_back({text, kind});
        events.push_back("status " + text);
    }
    void show_game_folder(const std::string& text) override { folder_field = text; }
    void fill_saves(const std::vector<SaveRow>& new_rows, bool select_first) override {
        rows = new_rows;
        selected_row = select_first && !rows.empty() ? 0 : -1;
        more_selected_rows.clear();
        events.push_back("rows");
    }
    void select_save(int found_index) override {
        selected_row = -1;
        more_selected_rows.clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].found_index == found_index) selected_row = static_cast<int>(i);
        }
    }
    int selected_found_index() const override {
        return selected_row < 0 || static_cast<std::size_t>(selected_row) >= rows.size()
                   ? -1
                   : rows[static_cast<std::size_t>(selected_row)].found_index;
    }
    std::vector<int> selected_found_indexes() const override {
        std::vector<int> indexes;
        if (selected_found_index() >= 0) indexes.push_back(selected_found_index());
        for (int row : more_selected_rows) {
            if (row >= 0 && static_cast<std::size_t>(row) < rows.size())
                indexes.push_back(rows[static_cast<std::size_t>(row)].found_index);
        }
        return indexes;
    }
    void select_saves(const std::vector<int>& found_indexes) override {
        selected_row = -1;
        more_selected_rows.clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (int index : found_indexes) {
                if (rows[i].found_index != index) continue;
                if (selected_row < 0) {
                    selected_row = static_cast<int>(i);
                } else {
                    more_selected_rows.push_back(static_cast<int>(i));
                }
            }
        }
    }
    // The user selects these rows (by their place in the list), as Ctrl and a click do.
    void select_rows(const std::vector<int>& places) {
        selected_row = places.empty() ? -1 : places.front();
        more_selected_rows.assign(places.begin() + (places.empty() ? 0 : 1), places.end());
    }
    void fill_profiles(const std::vector<std::string>& names) override {
        profiles = names;
        selected_profile_name.reset();
        selected_profile_names.clear();
        top_profile.clear();
    }
    std::optional<std::string> selected_profile() const override {
        if (selected_profile_names.size() > 1) return std::nullopt;
        return selected_profile_name;
    }
    std::vector<std::string> selected_profiles() const override {
        if (!selected_profile_names.empty()) return selected_profile_names;
        if (selected_profile_name) return {*selected_profile_name};
        return {};
    }
    void scroll_profile_to_top(const std::string& name) override { top_profile = name; }
    std::string name_text() const override { return name; }
    void set_name_text(const std::string& text) override { name = text; }
    void focus_name_field() override { name_focused = true; }
    void set_delete_enabled(bool enabled) override { delete_enabled = enabled; }
    void set_import_enabled(bool enabled) override { import_enabled = enabled; }
    void set_import_text(const std::string& text) override { import_text = text; }
    void set_export_text(const std::string& text) override { export_text = text; }
    void set_export_enabled(bool enabled) override { export_enabled = enabled; }
    void show_undo(bool shown) override {
        undo_shown = shown;
        events.push_back(shown ? "undo shown" : "undo hidden");
    }
    void begin_busy() override {
        if (busy) nested_busy = true;
        busy = true;
        ++busy_spells;
        events.emplace_back("busy");
    }
    void end_busy() override {
        busy = false;
        events.emplace_back("idle");
    }
    std::vector<std::filesystem::path> pick(const PickRequest& request) override {
        picks.push_back(request);
        events.push_back("pick " + request.title);
        if (chosen.empty()) {
            ADD_FAILURE() << "no answer was queued for the picker \"" << request.title << "\"";
            return {};
        }
        std::vector<std::filesystem::path> next = chosen.front();
        chosen.pop_front();
        return next;
    }
    std::optional<ExportChoice> ask_export_target(const std::string& profile, int disc) override {
        export_dialogs.push_back({profile, disc});
        events.emplace_back("export dialog");
        if (export_answers.empty()) {
            ADD_FAILURE() << "no answer was queued for the export dialog of " << profile;
            return std::nullopt;
        }
        const std::optional<ExportChoice> next = export_answers.front();
        export_answers.pop_front();
        return next;
    }
    std::optional<CopiesAnswer> ask_copies(const CopiesRequest& request) override {
        copies_dialogs.push_back(request);
        events.push_back("copies " + request.instruction);
        if (copies_answers.empty()) {
            ADD_FAILURE() << "no answer was queued for the dialog \"" << request.instruction
                          << "\"";
            return std::nullopt;
        }
        const std::optional<CopiesAnswer> next = copies_answers.front();
        copies_answers.pop_front();
        return next;
    }
    void show_in_folder(const std::filesystem::path& item) override {
        shown_in_folder.push_back(item);
    }
    std::optional<std::size_t> ask_choice(const ChoiceRequest& request) override {
        choices.push_back(request);
        events.push_back("choose " + request.instruction);
        if (choice_answers.empty()) {
            ADD_FAILURE() << "no answer was queued for the choice \"" << request.instruction
                          << "\"";
            return std::nullopt;
        }
        const std::optional<std::size_t> next = choice_answers.front();
        choice_answers.pop_front();
        return next;
    }
    std::optional<ExportManyChoice> ask_export_many(std::size_t count, int disc) override {
        export_many_dialogs.push_back({count, disc});
        events.emplace_back("export many dialog");
        if (export_many_answers.empty()) {
            ADD_FAILURE() << "no answer was queued for the dialog of an export of " << count
                          << " profiles";
            return std::nullopt;
        }
        const std::optional<ExportManyChoice> next = export_many_answers.front();
        export_many_answers.pop_front();
        return next;
    }
    bool ask_import_names(ImportNames& names) override {
        std::vector<ImportNames::Row> shown;
        for (std::size_t i = 0; i < names.size(); ++i)
            shown.push_back(names.row(i));
        import_names_dialogs.push_back(shown);
        events.emplace_back("import names dialog");
        if (import_names_answers.empty()) {
            ADD_FAILURE() << "no answer was queued for the dialog of the names to import";
            return false;
        }
        const std::function<bool(ImportNames&)> next = import_names_answers.front();
        import_names_answers.pop_front();
        return next(names);
    }
    bool ask(const Question& question) override {
        questions.push_back(question);
        events.push_back("ask " + question.instruction);
        // A test that acts while the question stands, as another program may.
        if (answer_with) return answer_with(question);
        if (question_answers.empty()) {
            ADD_FAILURE() << "no answer was queued for the question \"" << question.instruction
                          << "\"";
            return false;
        }
        const bool next = question_answers.front();
        question_answers.pop_front();
        return next;
    }
    std::optional<SaveFileAnswer> ask_save_file(const SaveFileRequest& request) override {
        save_requests.push_back(request);
        events.emplace_back("save dialog");
        if (save_answers.empty()) {
            ADD_FAILURE() << "no answer was queued for the save dialog \"" << request.title << "\"";
            return std::nullopt;
        }
        const std::optional<SaveFileAnswer> next = save_answers.front();
        save_answers.pop_front();
        return next;
    }

    const Status& status() const { return statuses.back(); }
    std::vector<std::string> row_titles() const {
        std::vector<std::string> titles;
        for (const SaveRow& r : rows)
            titles.push_back(r.save);
        return titles;
    }

    struct ExportDialog {
        std::string profile;
        int disc;
    };

    // What the user saw.
    std::vector<Status> statuses;
    std::string folder_field;
    std::vector<SaveRow> rows;
    std::vector<std::string> profiles;
    std::string top_profile;
    bool delete_enabled = false, import_enabled = false, export_enabled = false;
    bool undo_shown = false;
    std::string import_text;
    std::string export_text;
    std::vector<std::pair<std::size_t, int>> export_many_dialogs;  // profiles, disc preselected
    std::vector<std::vector<ImportNames::Row>> import_names_dialogs;
    bool name_focused = false;
    std::vector<PickRequest> picks;
    std::vector<ExportDialog> export_dialogs;
    std::vector<Question> questions;
    std::vector<ChoiceRequest> choices;
    std::vector<SaveFileRequest> save_requests;
    bool busy = false;
    bool nested_busy = false;
    int busy_spells = 0;
    std::vector<std::string> events;

    // What the user did and will answer, in the order asked: a path list per picker (an empty
    // one cancels it), a choice per export dialog (none cancels), true or false per question, a
    // choice per copies and save dialog (none cancels).
    int selected_row = -1;
    std::vector<int> more_selected_rows;  // the other selected rows, by their place
    // Each names dialog's answer: what the user types into it (through the dialog's own
    // set_name) and whether Import all is pressed.
    std::deque<std::function<bool(ImportNames&)>> import_names_answers;
    std::optional<std::string> selected_profile_name;
    std::vector<std::string> selected_profile_names;  // several selected, in the list's order
    std::deque<std::optional<ExportManyChoice>> export_many_answers;
    std::string name;
    std::deque<std::vector<std::filesystem::path>> chosen;
    std::deque<std::optional<ExportChoice>> export_answers;
    std::deque<bool> question_answers;
    std::deque<std::optional<std::size_t>> choice_answers;
    std::function<bool(const Question&)> answer_with;
    std::vector<CopiesRequest> copies_dialogs;
    std::deque<std::optional<CopiesAnswer>> copies_answers;
    std::vector<std::filesystem::path> shown_in_folder;
    std::deque<std::optional<SaveFileAnswer>> save_answers;
};

}  // namespace cardferry::ui
