#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/bad.h"
#include "card/card_format.h"
#include "card/card_messages.h"

namespace cardferry {

// The layout of one card image, as its superblock gives it and the file size decides.
struct CardGeometry {
    std::uint32_t page_len = 0;
    std::uint32_t pages_per_cluster = 0;
    std::uint32_t page_stride = 0;  // page_len, plus the spare area on an image with ECC
    std::uint32_t cluster_size = 0;
    std::uint32_t entries_per_cluster = 0;  // 32-bit words in a FAT cluster
    std::uint32_t alloc_offset = 0;         // absolute number of the first allocatable cluster
    std::uint32_t alloc_end = 0;            // number of allocatable clusters
    std::uint32_t rootdir_cluster = 0;      // relative to alloc_offset
    std::uint32_t clusters_per_card = 0;    // the card's size, as its superblock gives it
    std::array<std::uint32_t, card_format::ifc_count> ifc_list{};  // absolute cluster numbers

    bool has_ecc() const { return page_stride != page_len; }

    // The bytes of the whole card its superblock describes, in this image's form.
    std::uint64_t full_size() const {
        return std::uint64_t{clusters_per_card} * pages_per_cluster * page_stride;
    }
    // An image shorter than the card its superblock describes: "the card image is cut short" is
    // said of it, and only of it.
    bool cut_short(std::size_t image_size) const { return image_size < full_size(); }
    // The relative clusters of the allocatable area that an image of `image_size` bytes holds
    // whole, whatever the superblock claims.
    std::uint64_t clusters_in_image(std::size_t image_size) const {
        const std::uint64_t in_image = image_size / page_stride / pages_per_cluster;
        const std::uint64_t held = in_image > alloc_offset ? in_image - alloc_offset : 0;
        return held < alloc_end ? held : alloc_end;
    }

    // True when the data of page p lies inside an image of `image_size` bytes.
    bool has_page(std::uint64_t page, std::size_t image_size) const {
        const std::uint64_t start = page * page_stride;
        return start <= image_size && image_size - start >= page_len;
    }
    // Where the data of page p starts: the one place that turns a page into image bytes, for
    // every read and write of a card.
    std::size_t page_offset(std::uint64_t page, std::size_t image_size) const {
        if (!has_page(page, image_size)) throw Bad(card_messages::cut_short);
        return static_cast<std::size_t>(page * page_stride);
    }
};

}  // namespace cardferry
