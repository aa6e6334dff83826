/*
 * Turns a memory card image into a map from path to bytes. Card drops any spare areas and takes
 * the geometry from the first page; card_files then reads the root's first entry to learn how long
 * the root is, and list walks the folders from there, calling Card::read for each chain, which
 * asks Card::fat for the next cluster. Cluster numbers in entries and in the FAT count from
 * alloc_offset_, while those that lead to the FAT itself count from the start of the card.
 */
#include "support/card_files.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace cardferry::test {

namespace {

constexpr std::size_t page = 512;
constexpr std::size_t entry = 512;

// Little-endian. A field past the end reads as 0, which as a FAT entry ends a chain.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

class Card {
  public:
    explicit Card(const Bytes& image) {
        // A card of 528-byte pages carries a spare area after each; the data is what is read.
        const bool ecc = image.size() % (page + 16) == 0 && image.size() >= 16384 * (page + 16);
        // 16384 pages of 528 bytes make 8,650,752. A plain image of 8,388,608 bytes leaves 272
        // when divided by 528, so it is kept whole.
        if (ecc) {
            for (std::size_t at = 0; at + page + 16 <= image.size(); at += page + 16)
                data_.insert(data_.end(), image.begin() + at, image.begin() + at + page);
        } else {
            data_ = image;
        }
        page_len_ = data_.size() > 0x2C ? (data_[0x28] | data_[0x29] << 8) : 0;
        pages_per_cluster_ = data_.size() > 0x2C ? (data_[0x2A] | data_[0x2B] << 8) : 0;
        cluster_ = std::size_t{page_len_} * pages_per_cluster_;
        alloc_offset_ = u32(data_, 0x34);
        alloc_end_ = u32(data_, 0x38);
        root_ = u32(data_, 0x3C);
        for (std::size_t i = 0; i < 32; ++i)
            ifc_[i] = u32(data_, 0x50 + 4 * i);
    }

    // Must hold before fat() is called, which divides by a quarter of cluster_.
    bool sound() const { return page_len_ == page && cluster_ != 0; }

    // Two lookups lead to an entry. With 1024-byte clusters per is 256, so r = 70000 takes
    // ifc_[1], entry 17 of that indirect cluster, then entry 112 of the FAT cluster it names.
    std::uint32_t fat(std::uint32_t r) const {
        const std::size_t per = cluster_ / 4;
        if (r / per / per >= 32) return 0;
        const std::uint32_t fat_cluster =
            u32(data_, ifc_[r / per / per] * cluster_ + 4 * (r / per % per));
        return u32(data_, std::size_t{fat_cluster} * cluster_ + 4 * (r % per));
    }

    // The bytes of the chain from `first`, as far as `length` needs and the chain goes.
    Bytes read(std::uint32_t first, std::uint64_t length) const {
        Bytes out;
        std::set<std::uint32_t> passed;
        std::uint32_t c = first;
        // insert() reports false for a cluster already in the set, which ends a chain that loops.
        while (out.size() < length && c < alloc_end_ && passed.insert(c).second) {
            const std::size_t at = (std::size_t{alloc_offset_} + c) * cluster_;
            if (at + cluster_ > data_.size()) break;
            // For 2500 bytes in 1024-byte clusters the takes are 1024, 1024 and 452.
            const std::size_t take = std::min<std::uint64_t>(cluster_, length - out.size());
            out.insert(out.end(), data_.begin() + at, data_.begin() + at + take);
            const std::uint32_t e = fat(c);
            // The end mark has its top bit set too, so it is tested before the mask: 0x80000005
            // leads on to cluster 5.
            if ((e & 0x80000000u) == 0 || e == 0xFFFFFFFFu) break;
            c = e & 0x7FFFFFFFu;
        }
        return out;
    }

    std::uint32_t root() const { return root_; }

  private:
    Bytes data_;
    std::size_t cluster_ = 0;
    std::uint32_t page_len_ = 0;
    std::uint32_t pages_per_cluster_ = 0;
    std::uint32_t alloc_offset_ = 0;
    std::uint32_t alloc_end_ = 0;
    std::uint32_t root_ = 0;
    std::uint32_t ifc_[32] = {};
};

std::string name_of(const Bytes& dir, std::size_t at) {
    std::string name;
    // A name that fills all 32 bytes has no zero after it.
    for (std::size_t i = 0; i < 32 && dir[at + 0x40 + i] != 0; ++i)
        name += static_cast<char>(dir[at + 0x40 + i]);
    return name;
}

void list(const Card& card, std::uint32_t first, std::uint32_t count, const std::string& prefix,
          int depth, std::map<std::string, Bytes>& out) {
    const Bytes dir = card.read(first, std::uint64_t{count} * entry);
    // The first two entries stand for the folder itself and its parent; following them would go
    // round in circles.
    for (std::size_t at = 2 * entry; at + entry <= dir.size(); at += entry) {
        const std::uint16_t mode = static_cast<std::uint16_t>(dir[at] | dir[at + 1] << 8);
        if ((mode & 0x8000) == 0) continue;
        // Counts entries for a folder, bytes for a file.
        const std::uint32_t length = u32(dir, at + 4);
        const std::uint32_t cluster = u32(dir, at + 0x10);
        const Bytes own(dir.begin() + at, dir.begin() + at + entry);
        const std::string path = prefix + name_of(dir, at);
        if ((mode & 0x0020) != 0) {
            out[path + "/"] = own;
            // Card::read notices a loop only within one chain, so the depth and the 4096 entries
            // bound a folder that leads back to one above it.
            if (depth < 8) list(card, cluster, std::min(length, 4096u), path + "/", depth + 1, out);
        } else {
            Bytes both = own;
            const Bytes data = card.read(cluster, length);
            both.insert(both.end(), data.begin(), data.end());
            out[path] = both;
        }
    }
}

}  // namespace

std::map<std::string, Bytes> card_files(const Bytes& image) {
    std::map<std::string, Bytes> out;
    const Card card(image);
    if (!card.sound()) return out;
    // The root's length stands in its own first entry, so that entry is read alone first.
    const Bytes dot = card.read(card.root(), entry);
    if (dot.size() < entry) return out;
    list(card, card.root(), std::min(u32(dot, 4), 4096u), "", 0, out);
    return out;
}

std::map<std::string, Bytes> card_files_but(const Bytes& image, const std::string& left_out) {
    std::map<std::string, Bytes> files = card_files(image);
    for (auto it = files.begin(); it != files.end();) {
        // The slash is compared too: leaving out "A" drops "A/" and "A/x" but keeps "AB/".
        if (it->first.compare(0, left_out.size() + 1, left_out + "/") == 0)
            it = files.erase(it);
        else
            ++it;
    }
    return files;
}

}  // namespace cardferry::test
