#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "card/card_entry.h"
#include "card/card_format.h"
#include "card/card_geometry.h"
#include "card/save_folder.h"

namespace cardferry {

// A page of a file's data that its ECC cannot set right: that file cannot be read, though the
// card's file system can.
class DamagedFileData : public Bad {
  public:
    DamagedFileData() : Bad(card_messages::data_uncorrectable) {}
};

// What a page read holds, which decides what an uncorrectable page of it makes damaged.
enum class PageUse {
    file,       // a file's data: DamagedFileData
    directory,  // a directory's entries: "the card's directory is damaged"
    fat,        // the FAT or the indirect FAT list: "the card's FAT is damaged"
};

// A read-only view over one card image held in memory. The image belongs to the caller and
// must outlive the reader. Every walk is bounded, so a damaged card fails with Bad instead of
// hanging or reading outside the image. On an image with ECC every page read is checked against
// its spare area as the PS2 checks it, and a flipped bit in a chunk is set right in what is
// handed on (never in the image): the reader sees the card as the console does.
class CardReader {
  public:
    explicit CardReader(ByteSpan image) : image_(image) {}

    void parse_superblock();
    // Takes the geometry a parse_superblock of the same image gave already.
    void use_geometry(const CardGeometry& geometry);
    Bytes read_chain(std::uint32_t first_cluster, std::uint64_t length,
                     PageUse use = PageUse::file);
    // The first `length` bytes of the relative clusters given, in order (the clusters of a
    // chain already walked); "cut short" where they hold fewer.
    Bytes read_clusters(const std::vector<std::uint32_t>& clusters, std::uint64_t length,
                        PageUse use = PageUse::file);
    std::vector<CardEntry> read_directory(std::uint32_t first_cluster, std::uint32_t count);
    // The FAT entry of relative cluster r; "the card's FAT is damaged" for a cluster outside the
    // allocatable area or beyond the indirect FAT list.
    std::uint32_t fat_entry(std::uint32_t r) const;
    // The absolute number of the FAT cluster that holds r's entry, as the indirect FAT names it;
    // false where it cannot be read.
    bool fat_cluster_of(std::uint32_t r, std::uint32_t& number) const;

    const CardGeometry& geometry() const { return geo_; }

    // For a card writer that changes the very image it reads through this reader: the data of
    // page p as the ECC gives it (uncorrectable: Bad as `use` says); the page's data rewritten
    // in the image, to be read from it as it is from now on; and a FAT entry written.
    const std::uint8_t* page(std::uint64_t p, PageUse use) const;
    void page_written(std::uint64_t p);
    void fat_entry_written(std::uint32_t r, std::uint32_t value);
    std::size_t image_size() const { return image_.size(); }

    // Caps the bytes that all chain reads together may take from here on. The chains of an
    // honest card share no cluster, so together they hold no more than the image; reads that
    // go past the cap are clusters shared between chains (or a chain looping on itself),
    // "the card's FAT is damaged", and the cap keeps such a card from costing more memory and
    // time than its size.
    void limit_total_bytes(std::uint64_t cap) { budget_ = cap; }

  private:
    // Where page j of an absolute cluster starts in the image; "cut short" beyond its end.
    std::size_t page_offset(std::uint64_t absolute, std::uint32_t j) const;
    // The data of page j of an absolute cluster as the ECC gives it; an uncorrectable page
    // throws as `use` says.
    const std::uint8_t* page_data(std::uint64_t absolute, std::uint32_t j, PageUse use) const;
    // Appends the first `count` bytes of an absolute cluster (its pages' data, no spare areas).
    void append_cluster(std::uint64_t absolute, std::size_t count, PageUse use, Bytes& out) const;
    // A 32-bit word of an absolute cluster used as an indirect FAT or FAT cluster.
    std::uint32_t cluster_word(std::uint64_t absolute, std::uint32_t word) const;

    ByteSpan image_;
    CardGeometry geo_;
    std::uint64_t budget_ = UINT64_MAX;
    // Takes budget for `count` bytes of a chain; past it the chains share clusters.
    void spend(std::size_t count);

    // Each page is checked against its ECC once: its state, and the pages set right (a clean
    // page is handed on from the image itself).
    enum : std::uint8_t { unchecked, clean, corrected, uncorrectable };
    mutable std::vector<std::uint8_t> page_state_;
    mutable std::unordered_map<std::size_t, Bytes> corrected_pages_;
    // The FAT clusters looked up so far, by FAT cluster index; the image never changes while
    // the reader lives, so each is read (and checked) once.
    mutable std::vector<std::vector<std::uint32_t>> fat_clusters_;
};

// The game's save folders on a card, in root-directory order, each with its main file only.
std::vector<SaveFolder> read_card(ByteSpan image);

// The card's root folder of that name with every file in it, in directory order (a folder
// inside it is given as a file of its name and "/" with no bytes); none when there is no such
// folder.
std::optional<SaveFolder> read_card_folder(ByteSpan image, const std::string& name);

// The same of a card whose file system was checked already (`check` of `image`): none also
// where the folder is damaged, or the root is.
struct FileSystemCheck;
std::optional<SaveFolder> read_card_folder(ByteSpan image, const FileSystemCheck& check,
                                           const std::string& name);

// The time the listing gives the game's save folder of that name on a checked card: its main
// file's, or the folder's where that is not valid; none where the card has no such folder.
std::optional<std::int64_t> game_save_time(const FileSystemCheck& check, const std::string& name);

}  // namespace cardferry
