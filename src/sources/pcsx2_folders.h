#pragma once

#include <filesystem>
#include <vector>

namespace cardferry {

// The folder without its trailing separators: "memcards\" and "memcards" name one folder (a
// root such as C:\ keeps its own).
std::filesystem::path without_trailing_separators(std::filesystem::path folder);

// The MemoryCards folders that one PCSX2 settings file (PCSX2.ini, PCSX2_ui.ini) names in its
// [Folders] section, in file order, each relative one taken inside `base`; none from a file
// that cannot be read.
void add_memory_card_settings(const std::filesystem::path& ini, const std::filesystem::path& base,
                              std::vector<std::filesystem::path>& candidates);

// The cards in one of PCSX2's memory-card folders: every file and folder in it, whatever its
// name, but the backups of cards. An error while it is listed is raised.
void add_pcsx2_sources(const std::filesystem::path& folder,
                       std::vector<std::filesystem::path>& sources);

}  // namespace cardferry
