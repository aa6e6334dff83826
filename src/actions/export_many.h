#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_discs.h"
#include "sources/file_kinds.h"

namespace cardferry {

// How the export of one profile of many ended: its file written, the file there holding the
// profile's save already (nothing written), or not exported with the reason (a lower-case
// phrase for "Not exported: %s.").
struct ExportedProfile {
    enum class Result { exported, had_already, failed };
    Result result = Result::failed;
    std::string profile;
    std::filesystem::path file;
    std::string error;
    bool holds_another = false;  // the refusal is a file there that holds another save
};

// The file a profile of an export of many is written as: NAME and the kind's extension (Bob.psu),
// in the folder.
std::filesystem::path profile_file_in(const std::filesystem::path& folder,
                                      const std::string& profile, const FileKind& kind);

// Exports each profile, in order, as a save file of `kind` named after it in `folder` (which
// must be there), each judged and carried out as one export is. A file there already that holds
// that profile's save for the disc is left as it is; one that holds anything else is replaced
// only with `overwrite`, and otherwise refused for that profile alone: every profile is tried.
std::vector<ExportedProfile> export_profiles(const std::filesystem::path& game,
                                             const std::vector<std::string>& profiles,
                                             const GameDisc& disc,
                                             const std::filesystem::path& folder,
                                             const FileKind& kind, bool overwrite);

std::size_t count_of(const std::vector<ExportedProfile>& done, ExportedProfile::Result result);

}  // namespace cardferry
