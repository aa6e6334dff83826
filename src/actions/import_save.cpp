/*
 * Turns a found save into a new profile in two steps, the name check and then the making, and
 * reports the step that stopped it.
 */
#include "actions/import_save.h"

#include "port/profiles.h"

namespace cardferry {

ImportOutcome import_save(const std::filesystem::path& game, const std::string& name,
                          const Found& save) {
    ImportOutcome outcome;
    outcome.name = name;
    const std::filesystem::path profiles = saves_folder(game);
    outcome.message = check_profile_name(outcome.name, profiles);
    if (!outcome.message.empty()) {
        outcome.result = ImportOutcome::Result::refused;
        return outcome;
    }
    // outcome.message is empty by now, so a reason in it afterwards is make_profile's.
    outcome.result = make_profile(profiles, outcome.name, save, outcome.message)
                         ? ImportOutcome::Result::made
                         : ImportOutcome::Result::failed;
    return outcome;
}

}  // namespace cardferry
