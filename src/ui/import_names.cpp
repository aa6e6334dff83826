/*
 * Keeps two lists side by side, the plan's saves and the rows shown, where row i is save i. A
 * typed name goes into both, then the rows are checked again against the plan and the profiles
 * there, and whether the import may start is read from the outcome.
 */
#include "ui/import_names.h"

#include <utility>

#include "actions/outcome_sentences.h"
#include "sources/display_text.h"

namespace cardferry::ui {

ImportNames::ImportNames(ImportPlan plan, std::vector<std::string> profiles)
    : plan_(std::move(plan)), profiles_(std::move(profiles)) {
    for (const PlannedImport& planned : plan_.saves) {
        Row row;
        row.save = planned.save->title + ", saved " + format_saved_time(planned.save->saved);
        row.from = planned.save->from_short;
        // A save that a profile has already shows that profile's name and cannot be renamed.
        row.editable = planned.had_by.empty();
        row.name = row.editable ? planned.name : planned.had_by;
        rows_.push_back(std::move(row));
    }
    check_all();
}

void ImportNames::set_name(std::size_t index, const std::string& typed) {
    if (index >= rows_.size() || !rows_[index].editable) return;
    rows_[index].name = typed;
    plan_.saves[index].name = typed;
    check_all();
}

void ImportNames::check_all() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (!row.editable) {
            row.check = sentences::profile_has_save(row.name);
            row.refused = false;
            continue;
        }
        // A copy goes to the check, so the row keeps the text as typed whatever the call does to
        // it.
        std::string name = row.name;
        const std::string refusal = planned_name_refusal(plan_, i, name, profiles_);
        row.refused = !refusal.empty();
        row.check = row.refused ? refusal : tr(name_accepted);
    }
}

// Skipped rows are never refused, so the count is tested too: with only skipped rows, or none at
// all, the answer is false.
bool ImportNames::all_accepted() const {
    for (const Row& row : rows_) {
        if (row.refused) return false;
    }
    return to_make() > 0;
}

std::size_t ImportNames::to_make() const {
    std::size_t count = 0;
    for (const Row& row : rows_) {
        if (row.editable) ++count;
    }
    return count;
}

ImportPlan ImportNames::plan() const {
    return plan_;
}

std::string import_many_button(std::size_t saves) {
    return fill(tr(en("Import %1 saves...")), {std::to_string(saves)});
}

}  // namespace cardferry::ui
