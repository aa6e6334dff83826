#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/outcome.h"
#include "sources/found.h"

namespace cardferry {

struct RestoreRead;  // the card and the copy as the restore read them

// One earlier copy of a card as a player is shown it: its name, time and size, and what the
// listing finds in it.
struct CopyLook {
    std::filesystem::path path;
    std::string name;       // the copy's file name
    std::int64_t time = 0;  // its last-write time, Unix seconds; 0 when unknown
    std::uintmax_t size = 0;
    std::vector<Found> saves;  // the game's saves in it, ready or not, without their bytes
    std::string no_save;       // when it holds none: why, as the listing says it
};

// How many earlier copies of a card are kept beside it.
std::size_t count_copies(const std::filesystem::path& card);

// What a player has of a card: its earlier copies, newest first, each read as the listing
// reads a card.
std::vector<CopyLook> look_at_copies(const std::filesystem::path& card);

// What putting a copy back would do, told before anything is written, so that the window can
// ask its question and both front ends refuse in the same words.
struct RestorePlan {
    std::string refusal;         // a lower-case phrase for "Not restored: %s."; empty: go on
    std::filesystem::path copy;  // the copy to put back
    // The card and the copy as read, which the restore puts back.
    std::shared_ptr<RestoreRead> read;
    // The name the card as it is now will be kept under; empty where there is no card.
    std::filesystem::path kept;
    bool pcsx2_running = false;  // asked only when the restore can go ahead
};

// The copy to put back: `from` as given where it names a path, the copy of that name beside
// the card where it is a name alone, the card's newest copy where it is empty.
RestorePlan plan_restore(const std::filesystem::path& card, const std::filesystem::path& from,
                         const std::function<bool()>& pcsx2_running);

// Puts the planned copy back on the card (one change; the card as it was kept as one more copy)
// from what the plan read. The note is "the card as it was is NAME".
Outcome restore_copy(RestorePlan plan);

// Moves an earlier copy that a player no longer wants to the Recycle Bin.
Outcome recycle_copy(const std::filesystem::path& copy);

}  // namespace cardferry
