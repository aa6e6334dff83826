#include "actions/import_many.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "actions/profile_saves.h"
#include "base/ascii_lower.h"
#include "game/game_discs.h"
#include "os/file_reading.h"
#include "os/folder_listing.h"
#include "os/path_status.h"
#include "port/batch_names.h"
#include "port/profiles.h"
#include "write/recycle_bin.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

constexpr char taken_sentence[] =
    "There is a profile of that name. Its save stays as it is: choose another name.";
constexpr char given_twice_sentence[] = "Another save of this import has that name.";

// The key of a save's disc for its made name: the disc whose folder it is; none for a folder
// of no released disc.
std::string disc_key_of(const Found& save) {
    for (const GameDisc& disc : game_discs()) {
        if (save.folder == disc.folder) return disc.key;
    }
    return {};
}

std::vector<std::string> listed_profiles(const fs::path& game) {
    // Profiles that cannot be listed take no name; the import itself then says why it fails.
    try {
        return profiles_in(game);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::string cleaned_name_prefix(const std::string& prefix, std::string& refusal) {
    std::string cleaned = prefix;
    name_rules_refusal(cleaned);
    if (!has_only_name_characters(cleaned)) refusal = characters_refusal();
    return cleaned;
}

ImportPlan plan_import(const fs::path& game, const std::vector<NumberedSave>& ready,
                       const std::string& prefix) {
    ImportPlan plan;
    const ProfileSaves profiles(game);
    std::unordered_set<std::string> taken;  // lower-cased, as names are compared
    for (const std::string& name : listed_profiles(game))
        taken.insert(ascii_lower(name));
    for (const NumberedSave& numbered : ready) {
        PlannedImport planned;
        planned.save = numbered.save;
        planned.number = numbered.number;
        planned.had_by = profiles.holder(numbered.save->data);
        // A save the same as one planned before it (the same card read twice, a copy of a card)
        // is had by the profile that one makes.
        for (const PlannedImport& before : plan.saves) {
            if (!planned.had_by.empty()) break;
            if (before.had_by.empty() && before.save->data == numbered.save->data)
                planned.had_by = before.name;
        }
        if (planned.had_by.empty()) {
            planned.name = batch_profile_name(
                {prefix, disc_key_of(*numbered.save), numbered.save->saved},
                [&taken](const std::string& name) { return taken.count(ascii_lower(name)) > 0; });
            taken.insert(ascii_lower(planned.name));
        }
        plan.saves.push_back(std::move(planned));
    }
    return plan;
}

std::string planned_name_refusal(const ImportPlan& plan, std::size_t index, std::string& name,
                                 const std::vector<std::string>& profiles) {
    if (std::string refusal = name_rules_refusal(name); !refusal.empty()) return refusal;
    const std::string lowered = ascii_lower(name);
    for (const std::string& existing : profiles) {
        if (ascii_lower(existing) == lowered) return taken_sentence;
    }
    for (std::size_t i = 0; i < plan.saves.size(); ++i) {
        if (i == index || !plan.saves[i].had_by.empty()) continue;
        if (ascii_lower(plan.saves[i].name) == lowered) return given_twice_sentence;
    }
    return {};
}

std::size_t ImportMany::count(ImportedSave::Result result) const {
    return static_cast<std::size_t>(
        std::count_if(saves.begin(), saves.end(),
                      [result](const ImportedSave& s) { return s.result == result; }));
}

bool has_profiles_folder(const fs::path& game) {
    return path_exists(saves_folder(game));
}

MadeProfile made_profile_of(const fs::path& game, const std::string& name, const Found& save,
                            bool made_profiles_folder) {
    const fs::path file = profile_save_file(saves_folder(game), name);
    return {name, file.parent_path(), save.data, os::file_stamp(file), made_profiles_folder};
}

ImportMany import_planned(const fs::path& game, const ImportPlan& plan) {
    ImportMany done;
    const fs::path profiles = saves_folder(game);
    // The profiles are listed once, not once a save: each name is checked against them and the
    // names made before it as the import of one save checks it (listing a folder that grows by
    // one profile a save was most of what a hundred saves cost above writing them). A profile
    // made meanwhile by another program under the very name is still never written to: the
    // making of its folder finds it there.
    std::vector<std::string> taken = listed_profiles(game);
    bool folder_there = has_profiles_folder(game);
    for (const PlannedImport& planned : plan.saves) {
        ImportedSave imported;
        imported.number = planned.number;
        imported.save = planned.save;
        if (!planned.had_by.empty()) {
            imported.result = ImportedSave::Result::had_already;
            imported.name = planned.had_by;
            done.saves.push_back(std::move(imported));
            continue;
        }
        imported.name = planned.name;
        std::string refusal = name_rules_refusal(imported.name);
        const std::string lowered = ascii_lower(imported.name);
        for (const std::string& name : taken) {
            if (!refusal.empty()) break;
            if (ascii_lower(name) == lowered) refusal = taken_sentence;
        }
        if (!refusal.empty()) {
            imported.refused = true;
            imported.error = std::move(refusal);
        } else if (make_profile(profiles, imported.name, *planned.save, imported.error)) {
            imported.result = ImportedSave::Result::made;
            done.made.push_back(made_profile_of(game, imported.name, *planned.save, !folder_there));
            folder_there = true;
            taken.push_back(imported.name);
        }
        done.saves.push_back(std::move(imported));
    }
    return done;
}

namespace {

// The folder holds save.dat alone, stamped and filled as the import left it.
bool unchanged(const MadeProfile& made) {
    std::error_code cannot_open;
    const std::vector<fs::directory_entry> entries = list_folder(made.folder, cannot_open);
    if (cannot_open || entries.size() != 1) return false;
    const fs::path file = entries.front().path();
    if (file != profile_save_file(made.folder.parent_path(), made.name)) return false;
    const std::optional<os::FileStamp> stamp = os::file_stamp(file);
    if (!stamp || !made.stamp || *stamp != *made.stamp) return false;
    Bytes bytes;
    return read_whole_file(file, bytes) && bytes == made.save;
}

}  // namespace

bool made_profiles_unchanged(const std::vector<MadeProfile>& made) {
    if (made.empty()) return false;
    try {
        return std::all_of(made.begin(), made.end(), unchanged);
    } catch (const std::exception&) {
        return false;
    }
}

bool undo_import(const std::vector<MadeProfile>& made, std::string& error) {
    for (const MadeProfile& profile : made) {
        if (!made_profiles_unchanged({profile})) {
            error = "the profile " + profile.name + " has changed since it was made";
            return false;
        }
    }
    for (const MadeProfile& profile : made) {
        std::string why;
        if (!move_to_recycle_bin(profile.folder, why)) {
            error = "the profile " + profile.name + " cannot go to the Recycle Bin: " + why;
            return false;
        }
    }
    for (const MadeProfile& profile : made) {
        // Only an empty folder is removed: a profile made meanwhile by anyone else keeps it.
        std::error_code ec;
        if (profile.made_profiles_folder) fs::remove(profile.folder.parent_path(), ec);
    }
    return true;
}

}  // namespace cardferry
