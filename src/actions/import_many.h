#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "os/os.h"
#include "sources/found.h"

namespace cardferry {

// An import of many ready saves at once, planned before anything is written so that the window
// can show each save with the name it will get and let the player change it: a save a profile
// has already is skipped (and named with that profile), every other gets a name of the rule of
// batch_profile_name, free among the profiles there and the names given before it.
struct PlannedImport {
    const Found* save = nullptr;
    std::size_t number = 0;  // the save's number in the listing (counting ready saves from 1)
    std::string had_by;      // the profile that has this save already: nothing is made
    std::string name;        // the new profile's name, where one is made
};
struct ImportPlan {
    std::vector<PlannedImport> saves;
};

// The player's own word for the names, cleaned as a name is. Only a sign no name may hold
// refuses it (`refusal` gets the name rules' sentence): a prefix too long for a save's name, or
// one that makes a name Windows keeps, is simply left out of that name.
std::string cleaned_name_prefix(const std::string& prefix, std::string& refusal);

// The plan for `ready` (each with its listing number), the profiles of `game` read once.
// `prefix` is the player's own word (cleaned by the caller), put first where it fits. A save
// the same as one planned before it in the list is had by that one's new profile.
struct NumberedSave {
    const Found* save = nullptr;
    std::size_t number = 0;
};
ImportPlan plan_import(const std::filesystem::path& game, const std::vector<NumberedSave>& ready,
                       const std::string& prefix);

// Why the name typed for save `index` of the plan cannot be given, a whole sentence; empty when
// it can. `name` is cleaned in place as the import would clean it. The profiles there and the
// names of the other saves of the plan are taken (without regard to case).
std::string planned_name_refusal(const ImportPlan& plan, std::size_t index, std::string& name,
                                 const std::vector<std::string>& profiles);

// A profile an import made, with what shows that it is still as the import left it: its
// save.dat's bytes and its stamp (identity, size, time) right after it was written.
struct MadeProfile {
    std::string name;
    std::filesystem::path folder;
    Bytes save;
    std::optional<os::FileStamp> stamp;
    // The import made the profiles folder too, for this first profile: an undo that leaves it
    // empty takes it away, so that the game folder is as the import found it.
    bool made_profiles_folder = false;
};

// Whether the game folder has its profiles folder yet: an import asks before it makes one.
bool has_profiles_folder(const std::filesystem::path& game);

// The record of a profile just made from `save` by the import of one save, for its undo.
MadeProfile made_profile_of(const std::filesystem::path& game, const std::string& name,
                            const Found& save, bool made_profiles_folder);

// How each save of the plan ended, in the plan's order.
struct ImportedSave {
    enum class Result { made, had_already, failed };
    Result result = Result::failed;
    std::size_t number = 0;
    const Found* save = nullptr;
    std::string name;      // the profile made, or the one that has the save already
    std::string error;     // why it was not made: a whole sentence of the name rules, or a phrase
    bool refused = false;  // the error is the name rules' sentence
};
struct ImportMany {
    std::vector<ImportedSave> saves;
    std::vector<MadeProfile> made;  // what an undo takes back
    std::size_t count(ImportedSave::Result result) const;
};

// Makes every planned profile, in order, each through the one import of a save (its name
// checked again against the profiles there): one that fails leaves the others going on.
ImportMany import_planned(const std::filesystem::path& game, const ImportPlan& plan);

// Whether every profile the import made is still exactly as it made it: its folder holds its
// save.dat alone, of the stamp and the bytes it was written with. An undo is offered only then.
bool made_profiles_unchanged(const std::vector<MadeProfile>& made);

// Moves every profile the import made to the Recycle Bin, after checking again that each is
// unchanged; no other profile is touched. False with the reason when any was changed (then
// none is moved) or could not be moved.
bool undo_import(const std::vector<MadeProfile>& made, std::string& error);

}  // namespace cardferry
