#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "card/card_entry.h"
#include "card/card_format.h"
#include "card/card_geometry.h"
#include "card/save_folder.h"

namespace cardferry {

// A read-only view over one card image held in memory. The image belongs to the caller and
// must outlive the reader. Every walk is bounded, so a damaged card fails with Bad instead of
// hanging or reading outside the image.
class CardReader {
  public:
    explicit CardReader(ByteSpan image) : image_(image) {}

    void parse_superblock();
    Bytes read_chain(std::uint32_t first_cluster, std::uint64_t length);
    std::vector<CardEntry> read_directory(std::uint32_t first_cluster, std::uint32_t count);

    const CardGeometry& geometry() const { return geo_; }

    // Caps the bytes that all chain reads together may take from here on. The chains of an
    // honest card share no cluster, so together they hold no more than the image; reads that
    // go past the cap are clusters shared between chains (or a chain looping on itself),
    // "the card's FAT is damaged", and the cap keeps such a card from costing more memory and
    // time than its size.
    void limit_total_bytes(std::uint64_t cap) { budget_ = cap; }

  private:
    // Where page j of an absolute cluster starts in the image; "cut short" beyond its end.
    std::size_t page_offset(std::uint64_t absolute, std::uint32_t j) const;
    // Appends the first `count` bytes of an absolute cluster (its pages' data, no spare areas).
    void append_cluster(std::uint64_t absolute, std::size_t count, Bytes& out) const;
    // A 32-bit word of an absolute cluster used as an indirect FAT or FAT cluster.
    std::uint32_t cluster_word(std::uint64_t absolute, std::uint32_t word) const;

    ByteSpan image_;
    CardGeometry geo_;
    std::uint64_t budget_ = UINT64_MAX;
};

// The game's save folders on a card, in root-directory order, each with its main file only.
std::vector<SaveFolder> read_card(ByteSpan image);

// The card's root folder of that name with every file in it, in directory order (a folder
// inside it is given as a file of its name and "/" with no bytes); none when there is no such
// folder.
std::optional<SaveFolder> read_card_folder(ByteSpan image, const std::string& name);

}  // namespace cardferry
