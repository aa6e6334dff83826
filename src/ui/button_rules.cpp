/*
 * Combines the selected save, the game folder, the typed name and the profile choice into a yes or
 * no per button.
 */
#include "ui/button_rules.h"

#include "actions/delete_plan.h"
#include "base/trim_text.h"
#include "port/game_folder.h"

namespace cardferry::ui {

bool delete_enabled(const Found* selected) {
    return selected != nullptr && may_be_deleted(*selected);
}

bool import_enabled(const Found* selected, const std::filesystem::path& game,
                    const std::string& typed_name) {
    // The null test stands first because the later ones read `selected`; a name that trims to
    // nothing keeps import off.
    return selected != nullptr && have_game_folder(game) && selected->reason.empty() &&
           !trim_text(typed_name).empty();
}

bool export_enabled(const std::filesystem::path& game, bool profile_selected) {
    return have_game_folder(game) && profile_selected;
}

bool have_game_folder(const std::filesystem::path& game) {
    return !game.empty() && is_game_folder(game);
}

}  // namespace cardferry::ui
