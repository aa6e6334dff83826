#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace cardferry {

// A portable PCSX2 (2.x): its program (a file whose name, lower-cased, holds "pcsx2" and ends
// in .exe or .appimage) with portable.ini or portable.txt beside it. Its data folder is the
// program's folder, or the folder a non-empty portable.txt names (relative to it, or
// absolute); its memory cards are in the MemoryCards folders of the data folder's
// inis/PCSX2.ini, else in its memcards folder.

// The largest portable.txt read: it holds one folder's name.
constexpr std::uintmax_t max_portable_txt_size = 4096;

// The memory-card folders of the portable PCSX2 that `folder` holds, each that is there, once;
// none when the folder holds no portable PCSX2.
std::optional<std::vector<std::filesystem::path>> portable_pcsx2_card_folders(
    const std::filesystem::path& folder);

// The cards of those folders, as those of PCSX2's own folders are taken (every file and folder
// in them but the backups of cards); none when the folder holds no portable PCSX2. An error
// while a folder is listed is raised.
std::optional<std::vector<std::filesystem::path>> portable_pcsx2_sources(
    const std::filesystem::path& folder);

}  // namespace cardferry
