#pragma once

#include <cstdint>

#include "base/bad.h"
#include "card/card_format.h"
#include "card/card_messages.h"

namespace cardferry {

// A FAT chain followed one cluster at a time, the one walk of the reader and the writer. The
// caller looks up the FAT entry of each cluster (reading the image is its business) and hands
// it to follow(); the walk decides where the chain goes, where it ends, and when it is damage.
//
// Every walk is bounded by a number of clusters (more than an honest chain can hold). A walk
// that must also end on a loop whatever its bound (the writer's, under an allocatable area a
// damaged superblock makes endless) finds it with Brent's cycle finding, with one remembered FAT
// entry; the reader's walks, which stop after the length they read, do not ask for it.
class ChainWalk {
  public:
    enum class Loops { bounded, damage };

    ChainWalk(std::uint32_t first, std::uint64_t max_clusters, Loops loops = Loops::bounded)
        : cluster_(first), max_clusters_(max_clusters), find_loops_(loops == Loops::damage) {}

    // The cluster the walk stands on; "the card's FAT is damaged" once it stands on more
    // clusters than the bound allows.
    std::uint32_t cluster() const {
        if (taken_ >= max_clusters_) throw Bad(card_messages::fat_damaged);
        return cluster_;
    }

    // Moves on from the current cluster, whose FAT entry is `entry`, stored as word `where`
    // among the card's words. False at the end mark or a free entry: the chain ends there.
    bool follow(std::uint32_t entry, std::uint64_t where) {
        ++taken_;
        if (find_loops_) {
            // A FAT entry read a second time gives the same successor again: the chain loops.
            if (where == remembered_) throw Bad(card_messages::fat_damaged);
            if (++since_ == stretch_) {
                remembered_ = where;
                stretch_ *= 2;
                since_ = 0;
            }
        }
        if (!is_link(entry)) return false;
        cluster_ = entry & ~card_format::fat_in_use;
        return true;
    }

    // A FAT entry that names a successor: bit 31 set, and not the end mark.
    static bool is_link(std::uint32_t entry) {
        return (entry & card_format::fat_in_use) != 0 && entry != card_format::fat_end;
    }

  private:
    std::uint32_t cluster_;
    std::uint64_t max_clusters_;
    bool find_loops_;
    std::uint64_t taken_ = 0;
    std::uint64_t remembered_ = UINT64_MAX;
    std::uint64_t since_ = 0;
    std::uint64_t stretch_ = 1;
};

}  // namespace cardferry
