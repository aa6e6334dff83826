#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cardferry {

// The folder without its trailing separators: "memcards\" and "memcards" name one folder (a
// root such as C:\ keeps its own).
std::filesystem::path without_trailing_separators(std::filesystem::path folder);

// The folder that a value of PCSX2's settings (or of a portable PCSX2's portable.txt) names, in
// the program's own form (normal_form): an absolute path as it is, one relative taken inside
// `base`, and under wine a Linux path of the host's PCSX2 ("/run/media/mmcblk0p1/cards") as
// wine's drives lead to it. `value` is not empty.
std::filesystem::path named_folder(const std::string& value, const std::filesystem::path& base);

// The largest settings file read: PCSX2's own are a few tens of KiB.
constexpr std::uintmax_t max_settings_size = 4 << 20;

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
