#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "card/card_reader.h"
#include "card/save_folder.h"

namespace cardferry {

// Where one FAT entry was found: its value, the absolute FAT cluster that holds it and the byte
// offset of the entry within that cluster.
struct FatEntry {
    std::uint32_t value = 0;
    std::uint32_t fat_cluster = 0;
    std::uint32_t offset = 0;
};

// One flag per relative cluster: something on the card holds it.
using HeldClusters = std::vector<bool>;

// Changes a PS2 memory-card image held whole in memory: takes a save folder off the root
// directory, or writes a new one. On an image with ECC it starts from the card as the console
// reads it: every page it reads or changes in part is first checked against its ECC and a
// flipped bit set right, so that a change never writes an error back with a fresh ECC; a page
// that cannot be set right refuses the change where it is needed. It records every page whose data
// it writes and, when it hands the image over, brings the ECC of exactly those pages up to date;
// while the change runs it never writes a spare area. Nothing is cached: every FAT access reads the
// image again and every allocation scans the FAT from cluster 0, so the allocation order is fixed
// by the card alone. Every failure throws Bad and may leave the image partly changed; the caller
// then drops it.
class CardWriter {
  public:
    // `geometry` is that of a CardReader whose parse_superblock succeeded on `image`;
    // the other three numbers are the superblock's.
    CardWriter(Bytes image, const CardGeometry& geometry, std::uint16_t pages_per_block,
               std::uint32_t backup_block1, std::uint32_t backup_block2);

    // The image as changed so far, to look at; the spare areas are as they were.
    const Bytes& image() const { return image_; }
    // Hands the changed image over, once, with the ECC of every page written brought up to
    // date; the writer holds nothing afterwards.
    Bytes take_image();

    // False when the root directory has no folder of that name; nothing is changed then.
    bool remove_folder(const std::string& name);
    void add_folder(const OutSave& save);

  private:
    // The tests look at the FAT, the chains and the marked pages through it.
    friend struct CardWriterProbe;

    // One bit per page of the image; a set bit means the page's data was written.
    bool page_changed(std::size_t page) const;
    void mark_page(std::size_t page);

    // Clusters are relative to the allocatable area.
    FatEntry fat_entry(std::uint32_t r) const;
    void set_fat_entry(std::uint32_t r, std::uint32_t value);
    std::vector<std::uint32_t> chain_clusters(std::uint32_t first) const;
    // The first cluster of a new chain holding `bytes`; fat_end, allocating nothing, for none.
    std::uint32_t write_new_chain(const Bytes& bytes);

    // Root entry index that a walk over the card leaves nothing out at.
    static constexpr std::uint32_t no_entry = 0;

    std::size_t page_offset(std::uint64_t page) const;
    bool page_in_image(std::uint64_t page) const;
    // Sets a page's data right through its ECC the first time it is read or written in part;
    // false when the ECC cannot.
    bool page_readable(std::uint64_t page) const;
    // `damage` is what an uncorrectable page among those read (or written in part) makes damaged.
    void read_bytes(std::uint64_t absolute_cluster, std::uint32_t k, std::uint8_t* out,
                    std::size_t count, const char* damage) const;
    void write_bytes(std::uint64_t absolute_cluster, std::uint32_t k, const std::uint8_t* in,
                     std::size_t count, const char* damage);
    // False, reading nothing, when the word's pages lie outside the image.
    bool word_at(std::uint64_t absolute_cluster, std::uint32_t k, std::uint32_t& word) const;
    const char* locate_fat_entry(std::uint32_t r, FatEntry& e) const;
    // The entry's place among all the words of the card's clusters.
    std::uint64_t word_number(const FatEntry& e) const;

    std::uint64_t absolute(std::uint32_t r) const;
    std::uint32_t entries_per_dir_cluster() const;
    Bytes read_entry(const std::vector<std::uint32_t>& dir, std::uint32_t n) const;
    CardEntry entry_at(const std::vector<std::uint32_t>& dir, std::uint32_t n) const;
    void write_entry(const std::vector<std::uint32_t>& dir, std::uint32_t n, const Bytes& entry);
    std::uint32_t allocatable_clusters() const;
    // The relative clusters the image holds, whatever the superblock claims.
    std::uint64_t clusters_in_image() const;

    // The relative clusters that the card's FAT and indirect FAT, its directories and its files
    // hold, as far as the image holds clusters, leaving out the root entry `left_out` (a folder
    // being removed). Looked at afresh for each change: a cluster is allocated only when its FAT
    // entry is free and nothing holds it, so that a damaged FAT that calls a used cluster free
    // cannot make a new file overwrite an old one.
    HeldClusters held_clusters(std::uint32_t left_out) const;
    std::vector<std::uint32_t> hold_chain(std::uint32_t first, std::size_t listed,
                                          HeldClusters& held) const;
    std::uint32_t free_cluster_count(const HeldClusters& held) const;
    bool is_free(std::uint32_t r, const HeldClusters& held) const;
    std::uint32_t write_new_chain(const Bytes& bytes, const HeldClusters& held);

    // Setting a flipped bit right through the ECC is no change of the card: it gives the bytes
    // the card holds, as the console reads them, and it may happen on any read.
    mutable Bytes image_;
    enum : std::uint8_t { unchecked, readable, uncorrectable };
    mutable std::vector<std::uint8_t> page_state_;  // on an image with ECC, per page
    CardGeometry geo_;  // the geometry's fields and the indirect FAT list
    std::uint32_t usable_clusters_ = 0;
    std::vector<bool> changed_pages_;
};

// A writer for a card image: parses its superblock (throwing Bad as the reader does) and takes
// the pages per block and backup block numbers from it.
CardWriter make_card_writer(Bytes image);

}  // namespace cardferry
