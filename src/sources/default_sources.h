#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sources/found.h"

namespace cardferry {

// Where saves are looked for when no source is named.
struct DefaultPlaces {
    std::filesystem::path program;              // the folder that holds the program
    std::vector<std::filesystem::path> pcsx2s;  // PCSX2's own folders (settings and memcards)
    std::vector<std::filesystem::path> drives;  // the removable drives that are ready
};

// The cards found in one folder of a removable drive: sources[first] to
// sources[first + count - 1] of the look. Those of them without a save of the game are said
// in one line.
struct DriveFolderCards {
    std::string drive;   // the drive's name: "SD", "R:"
    std::string folder;  // the folder below it: "MemoryCards/PS2/Card1"
    std::size_t first = 0;
    std::size_t count = 0;
    // The name the device gives each of those cards (channel_name), in their order; empty
    // where it gives none.
    std::vector<std::string> names{};
};

// What looking in the default places gave: the sources, in the order met; one record for each
// removable drive that could not be opened, failed or went away while it was looked through
// (such a drive gives no source at all, so that none of it is listed by halves; the record
// says to look again), and one whole sentence for each folder of a drive that could not be
// read, the rest of that drive being listed; and the drives' folders of cards.
struct DefaultSources {
    std::vector<std::filesystem::path> sources;
    std::vector<LookedAt> looked_at;
    std::vector<DriveFolderCards> card_folders{};
};

// The places of this system, asked for afresh on every call.
DefaultPlaces default_places();

// The card images and save files beside the program, then everything in PCSX2's memory-card
// folders, then the cards and PS3 save files in the folders where the devices and loaders of
// players keep them on every removable drive: VMC (Open PS2 Loader), MemoryCards\PS2 and each
// folder in it (memory-card emulators on SD cards), PS3\EXPORT\PSV (a PS3's exports). A card's
// backup copies are never among them. An error while listing the program's folder or PCSX2's
// folders is raised as a file-system error; a drive's is its record.
DefaultSources find_default_sources(const DefaultPlaces& places);
DefaultSources find_default_sources();

// The sources beside `program` and in PCSX2's folders `pcsx2s`, without drives: for tests.
// Each PCSX2 folder gives its memcards folder and the folders its settings name; a folder met
// twice is looked in once.
std::vector<std::filesystem::path> default_sources_in(
    const std::filesystem::path& program, const std::vector<std::filesystem::path>& pcsx2s);
std::vector<std::filesystem::path> default_sources_in(
    const std::filesystem::path& program, const std::optional<std::filesystem::path>& pcsx2);

}  // namespace cardferry
