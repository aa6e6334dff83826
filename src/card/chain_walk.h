#pragma once

#include <cstdint>

#include "base/bad.h"
#include "card/card_format.h"
#include "card/card_messages.h"

namespace cardferry {

// A FAT chain followed one cluster at a time. The caller looks up the FAT entry of each cluster
// (reading the image is its business) and hands it to follow(); the walk decides where the chain
// goes, where it ends, and when it is damage. Every walk is bounded by a number of clusters (more
// than an honest chain can hold), so that a chain that loops ends in "the card's FAT is damaged".
class ChainWalk {
  public:
    ChainWalk(std::uint32_t first, std::uint64_t max_clusters)
        : cluster_(first), max_clusters_(max_clusters) {}

    // The cluster the walk stands on; "the card's FAT is damaged" once it stands on more
    // clusters than the bound allows.
    std::uint32_t cluster() const {
        if (taken_ >= max_clusters_) throw Bad(card_messages::fat_damaged);
        return cluster_;
    }

    // Moves on from the current cluster, whose FAT entry is `entry`. False at the end mark or a
    // free entry: the chain ends there.
    bool follow(std::uint32_t entry) {
        ++taken_;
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
    std::uint64_t taken_ = 0;
};

}  // namespace cardferry
