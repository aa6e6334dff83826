#pragma once

#include <filesystem>
#include <optional>

#include "os/opened_folder.h"

namespace cardferry {

// The folder that holds the running executable.
std::filesystem::path program_folder();

// True when the folder is the PC port's: data\index.txt and data\SLUS_291.74 are files there.
// Never fails; any error counts as no.
bool is_game_folder(const std::filesystem::path& folder);

// The same test of the folder `name` inside a folder held open, for a search through many.
bool is_game_folder_in(const os::OpenedFolder& parent, const std::filesystem::path& name);

// The first of: the program's own folder, the port's registry record, the program folder's
// "Roadvex Nightrun 2" and "rvxnr2port" subfolders, that is the game's folder; then the game
// in Steam's libraries and in the prefixes of Proton and wine on the Linux host (natively, and
// for the Windows program under wine); else empty.
std::filesystem::path find_game_folder();

// The same search from a given program folder and the registry's record (none when absent).
std::filesystem::path find_game_folder_from(const std::filesystem::path& program,
                                            const std::optional<std::filesystem::path>& installed);

}  // namespace cardferry
