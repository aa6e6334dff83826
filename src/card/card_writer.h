#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "card/card_reader.h"
#include "card/file_system_check.h"
#include "card/save_folder.h"

namespace cardferry {

// Where one FAT entry was found: its value, the absolute FAT cluster that holds it and the byte
// offset of the entry within that cluster.
struct FatEntry {
    std::uint32_t value = 0;
    std::uint32_t fat_cluster = 0;
    std::uint32_t offset = 0;
};

// Changes a PS2 memory-card image held whole in memory: takes a save folder off the root
// directory, or writes a new one. It works from the card's file system as checked before the
// change: it follows a chain only as far as its file's length, allocates only clusters that the
// FAT marks free and no chain holds, and refuses only damage that the change itself would touch
// (the root directory it edits, a save folder it frees, the FAT it allocates from); damage
// elsewhere is left as it is. On an image with ECC it starts from the card as the console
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
    // the other three numbers are the superblock's; `check` is the card's file system as
    // check_file_system found it before the change (make_card_writer gives all of them).
    CardWriter(Bytes image, const CardGeometry& geometry, std::uint16_t pages_per_block,
               std::uint32_t backup_block1, std::uint32_t backup_block2,
               FileSystemCheck check = {});
    // Its reader looks at its own image: moved, the image keeps its bytes where they are;
    // copied, the copy's reader would look at the original's.
    CardWriter(CardWriter&&) = default;
    CardWriter& operator=(CardWriter&&) = delete;
    CardWriter(const CardWriter&) = delete;
    CardWriter& operator=(const CardWriter&) = delete;

    // The image as changed so far, to look at; the spare areas are as they were.
    const Bytes& image() const { return image_; }
    // Hands the changed image over, once, with the ECC of every page written brought up to
    // date; the writer holds nothing afterwards.
    Bytes take_image();

    // False when the root directory has no folder of that name; nothing is changed then.
    bool remove_folder(const std::string& name);
    void add_folder(const OutSave& save);

    // The card's file system as checked before the change.
    const FileSystemCheck& check_before() const { return before_; }
    // The root entries the change wrote or took off, in the order it did.
    const std::vector<std::uint32_t>& touched_root_entries() const { return touched_; }

  private:
    // The tests look at the FAT, the chains and the marked pages through it.
    friend struct CardWriterProbe;

    // One bit per page of the image; a set bit means the page's data was written.
    bool page_changed(std::size_t page) const;
    void mark_page(std::size_t page);

    // Clusters are relative to the allocatable area.
    FatEntry fat_entry(std::uint32_t r) const;
    void set_fat_entry(std::uint32_t r, std::uint32_t value);
    // The first cluster of a new chain holding `bytes`; fat_end, allocating nothing, for none.
    std::uint32_t write_new_chain(const Bytes& bytes);

    std::size_t page_offset(std::uint64_t page) const;
    // Bytes k to k + count - 1 of an absolute cluster as the card's ECC gives them; a page that
    // it cannot set right refuses the change as `use` says.
    void read_bytes(std::uint64_t absolute_cluster, std::uint32_t k, std::uint8_t* out,
                    std::size_t count, PageUse use) const;
    void write_bytes(std::uint64_t absolute_cluster, std::uint32_t k, const std::uint8_t* in,
                     std::size_t count, PageUse use);

    std::uint64_t absolute(std::uint32_t r) const;
    std::uint32_t entries_per_dir_cluster() const;
    Bytes read_entry(const std::vector<std::uint32_t>& dir, std::uint32_t n) const;
    void write_entry(const std::vector<std::uint32_t>& dir, std::uint32_t n, const Bytes& entry);
    std::uint32_t allocatable_clusters() const;

    // The root as checked, refused where it is damaged: every change edits it.
    void require_sound_root() const;
    // The root's entry in use at `index` that the change has not taken off, or CardNode::none.
    std::size_t root_entry(std::uint32_t index) const;
    // Free for a new file: the FAT marks it free and no chain, lost or not, holds it.
    bool is_free(std::uint32_t r) const;
    std::uint32_t free_cluster_count() const;
    // Marks a cluster free, in the FAT and in the check's record of who holds it.
    void free_cluster(std::uint32_t r);
    // A file whose chain another region folder's file of a boot card names too.
    bool is_shared_region_file(std::size_t file) const;
    // Why the allocatable area cannot be counted on.
    const char* too_few() const;

    Bytes image_;
    // Every read of the image, through its ECC and its FAT, is the card reader's: the writer
    // tells it of each page and FAT entry it writes.
    CardReader reader_;
    CardGeometry geo_;  // the geometry's fields and the indirect FAT list
    std::uint32_t usable_clusters_ = 0;
    std::vector<bool> changed_pages_;
    // The card's file system before the change, and the record of who holds each cluster as
    // the change frees some.
    FileSystemCheck before_;
    std::vector<std::uint32_t> owner_;
    // The root's clusters and entry count, as the change leaves them.
    std::vector<std::uint32_t> root_clusters_;
    std::uint32_t root_count_ = 0;
    std::vector<std::uint32_t> touched_;
    std::vector<std::uint32_t> removed_;  // root entries taken off
};

// A writer for a card image: parses its superblock (throwing Bad as the reader does) and takes
// the pages per block and backup block numbers from it, and checks its file system as a change
// needs, unless `checked` gives that check of the same bytes already.
CardWriter make_card_writer(Bytes image, std::optional<FileSystemCheck> checked = std::nullopt);

}  // namespace cardferry
