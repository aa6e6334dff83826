#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace cardferry {

// Where saves are looked for when no source is named: the card images and save files beside
// the program, then everything in PCSX2's memory-card folders. Looked up afresh on every call.
std::vector<std::filesystem::path> default_sources();

// The same, with the two places given: for tests and for the window's rescans alike.
std::vector<std::filesystem::path> default_sources_in(
    const std::filesystem::path& program, const std::optional<std::filesystem::path>& pcsx2);

}  // namespace cardferry
