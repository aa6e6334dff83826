#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace cardferry {

// Where saves are looked for when no source is named: the card images and save files beside
// the program, then everything in PCSX2's memory-card folders. Looked up afresh on every call.
std::vector<std::filesystem::path> default_sources();

// The same, with the places given: for tests and for the window's rescans alike. Each PCSX2
// folder gives its memcards folder and the folders its settings name; a folder met twice is
// looked in once.
std::vector<std::filesystem::path> default_sources_in(
    const std::filesystem::path& program, const std::vector<std::filesystem::path>& pcsx2s);
std::vector<std::filesystem::path> default_sources_in(
    const std::filesystem::path& program, const std::optional<std::filesystem::path>& pcsx2);

}  // namespace cardferry
