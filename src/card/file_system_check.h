#pragma once

#include <cstdint>
#include <vector>

#include "card/card_reader.h"

namespace cardferry {

// How a chain of clusters on a card can be damaged, as a console's file system check finds it.
enum class ChainDamage {
    none,
    shared,        // a cluster lies in two chains
    loops,         // a chain comes back to a cluster of its own
    off_the_card,  // a chain leaves the allocatable area (or the image)
    through_free,  // a chain runs through a cluster that the FAT marks free
    short_chain,   // a chain ends before its file or directory does
};

// The user's words for a damage found; empty for none.
const char* chain_damage_message(ChainDamage damage);

// What walking every chain of every entry reachable from the root found.
struct FileSystemCheck {
    ChainDamage card = ChainDamage::none;  // the first damage found anywhere on the card
    ChainDamage root = ChainDamage::none;  // the root directory's own chain
    // For each root directory entry, by index, the damage of a chain it holds (its own
    // directory's, its files', its folders'), or none.
    std::vector<ChainDamage> root_entries;
};

// Walks the chain of every directory and file reachable from the root, each as far as its
// length needs (a directory's entries, a file's bytes): what another program left linked past
// the end of a file is not read by anyone and is not damage. Chains that start at one cluster
// are one chain, however many entries name it: a boot loader installed for several regions
// lists one copy of its files in each of its folders so. Throws Bad where the card cannot be
// walked at all (its FAT, or a directory's pages, unreadable).
FileSystemCheck check_file_system(CardReader& reader);

// Before a card is changed: throws Bad with the damage's message when any chain on the card is
// damaged, so that a change neither frees nor hands out a cluster that another file holds.
void require_sound_file_system(ByteSpan image);

}  // namespace cardferry
