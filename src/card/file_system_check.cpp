#include "card/file_system_check.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "card/card_format.h"
#include "card/card_messages.h"

namespace cardferry {

namespace cf = card_format;

const char* chain_damage_message(ChainDamage damage) {
    switch (damage) {
        case ChainDamage::none:
            return "";
        case ChainDamage::shared:
            return "its clusters are shared with another file: the card is damaged";
        case ChainDamage::loops:
            return "its clusters run in a loop: the card is damaged";
        case ChainDamage::off_the_card:
            return "its clusters run off the card: the card is damaged";
        case ChainDamage::through_free:
            return "its clusters run through free space: the card is damaged";
        case ChainDamage::short_chain:
            return "its clusters end before its file does: the card is damaged";
    }
    return "";
}

namespace {

std::uint64_t clusters_for(std::uint64_t bytes, std::uint32_t cluster_size) {
    return (bytes + cluster_size - 1) / cluster_size;
}

class Checker {
  public:
    explicit Checker(CardReader& reader) : reader_(reader), geo_(reader.geometry()) {
        // Only clusters of the allocatable area that the image holds can hold anything.
        const std::uint64_t image_clusters =
            reader.image_size() / geo_.page_stride / geo_.pages_per_cluster;
        const std::uint64_t in_image =
            image_clusters > geo_.alloc_offset ? image_clusters - geo_.alloc_offset : 0;
        owner_.assign(static_cast<std::size_t>(std::min<std::uint64_t>(in_image, geo_.alloc_end)),
                      no_owner);
    }

    FileSystemCheck run() {
        FileSystemCheck result;
        const std::uint32_t root = geo_.rootdir_cluster;
        const std::uint32_t count = reader_.read_directory(root, 1)[0].length;
        walk(root, clusters_for(std::uint64_t{count} * cf::entry_len, geo_.cluster_size));
        if (damage_of(root) != ChainDamage::none) {
            result.card = result.root = damage_of(root);
            return result;
        }
        listed_.insert(root);
        const std::vector<CardEntry> entries = reader_.read_directory(root, count);
        for (std::size_t e = cf::dot_entries; e < entries.size(); ++e)
            hold(entries[e]);

        result.root_entries.assign(entries.size(), ChainDamage::none);
        for (std::size_t e = cf::dot_entries; e < entries.size(); ++e) {
            if (holds_a_chain(entries[e]))
                result.root_entries[e] = damage_reached(entries[e].cluster);
        }
        result.root = damage_of(root);
        result.card = first_damage_;
        return result;
    }

  private:
    static constexpr std::uint32_t no_owner = 0;

    // How far the chain that starts at a cluster has been walked, and what was found on it.
    struct Walked {
        std::uint64_t clusters = 0;
        std::uint32_t last = 0;
        ChainDamage damage = ChainDamage::none;
    };

    ChainDamage damage_of(std::uint32_t first) const {
        const auto it = walks_.find(first);
        return it == walks_.end() ? ChainDamage::none : it->second.damage;
    }

    void found(Walked& w, ChainDamage damage) {
        if (w.damage == ChainDamage::none) w.damage = damage;
        if (first_damage_ == ChainDamage::none) first_damage_ = damage;
    }

    // Walks the first `wanted` clusters of the chain from `first`, going on from where an
    // earlier walk of the same chain stopped.
    void walk(std::uint32_t first, std::uint64_t wanted) {
        if (wanted == 0) return;
        Walked& w = walks_[first];
        if (w.damage != ChainDamage::none || w.clusters >= wanted) return;
        std::uint32_t c = first;
        if (w.clusters > 0) {
            const std::uint32_t entry = reader_.fat_entry(w.last);
            if (entry == cf::fat_end) return found(w, ChainDamage::short_chain);
            c = entry & ~cf::fat_in_use;
        }
        // Every cluster gets one owner, so the walk ends within the card's clusters.
        const std::uint32_t id = first + 1;
        for (;;) {
            if (c >= geo_.alloc_end) return found(w, ChainDamage::off_the_card);
            // Inside the allocatable area but past the image's end: the image is cut.
            if (c >= owner_.size()) throw Bad(card_messages::cut_short);
            const std::uint32_t owner = owner_[c];
            if (owner == id) return found(w, ChainDamage::loops);
            if (owner != no_owner) {
                found(walks_[owner - 1], ChainDamage::shared);
                return found(w, ChainDamage::shared);
            }
            owner_[c] = id;
            w.last = c;
            ++w.clusters;
            const std::uint32_t entry = reader_.fat_entry(c);
            if ((entry & cf::fat_in_use) == 0) return found(w, ChainDamage::through_free);
            if (w.clusters == wanted) return;
            if (entry == cf::fat_end) return found(w, ChainDamage::short_chain);
            c = entry & ~cf::fat_in_use;
        }
    }

    static bool holds_a_chain(const CardEntry& entry) {
        return (entry.mode & cf::mode_exists) != 0 &&
               ((entry.mode & cf::mode_directory) != 0 || entry.length != 0);
    }

    // Walks what an entry holds, folders inside folders too, and notes what each folder holds.
    void hold(const CardEntry& top) {
        std::vector<CardEntry> pending{top};
        while (!pending.empty()) {
            const CardEntry entry = std::move(pending.back());
            pending.pop_back();
            if (!holds_a_chain(entry)) continue;
            if ((entry.mode & cf::mode_directory) == 0) {
                walk(entry.cluster, clusters_for(entry.length, geo_.cluster_size));
                continue;
            }
            const std::uint32_t count = std::min(entry.length, cf::max_directory_entries);
            walk(entry.cluster,
                 clusters_for(std::uint64_t{count} * cf::entry_len, geo_.cluster_size));
            // Each directory is listed once, however many entries name it; a damaged one is
            // not listed at all.
            if (count <= cf::dot_entries || damage_of(entry.cluster) != ChainDamage::none ||
                !listed_.insert(entry.cluster).second)
                continue;
            std::vector<CardEntry> inside = reader_.read_directory(entry.cluster, count);
            std::vector<std::uint32_t>& contents = contents_[entry.cluster];
            for (std::size_t i = cf::dot_entries; i < inside.size(); ++i) {
                if (!holds_a_chain(inside[i])) continue;
                contents.push_back(inside[i].cluster);
                pending.push_back(std::move(inside[i]));
            }
        }
    }

    // The first damage among the chain from `first` and, for a directory, everything in it.
    ChainDamage damage_reached(std::uint32_t first) const {
        std::vector<std::uint32_t> pending{first};
        std::unordered_set<std::uint32_t> seen{first};
        while (!pending.empty()) {
            const std::uint32_t c = pending.back();
            pending.pop_back();
            if (const ChainDamage d = damage_of(c); d != ChainDamage::none) return d;
            const auto inside = contents_.find(c);
            if (inside == contents_.end()) continue;
            for (const std::uint32_t f : inside->second) {
                if (seen.insert(f).second) pending.push_back(f);
            }
        }
        return ChainDamage::none;
    }

    CardReader& reader_;
    const CardGeometry& geo_;
    std::vector<std::uint32_t> owner_;  // per relative cluster: 1 + the first cluster of its chain
    std::unordered_map<std::uint32_t, Walked> walks_;
    std::unordered_set<std::uint32_t> listed_;
    // What each directory listed holds: the first clusters of its entries' chains.
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> contents_;
    ChainDamage first_damage_ = ChainDamage::none;
};

}  // namespace

FileSystemCheck check_file_system(CardReader& reader) {
    return Checker(reader).run();
}

void require_sound_file_system(ByteSpan image) {
    CardReader reader(image);
    reader.parse_superblock();
    // Each directory is read once; the root's first entry twice.
    reader.limit_total_bytes(std::uint64_t{image.size()} + cf::entry_len);
    const FileSystemCheck check = check_file_system(reader);
    if (check.card != ChainDamage::none) throw Bad(chain_damage_message(check.card));
}

}  // namespace cardferry
