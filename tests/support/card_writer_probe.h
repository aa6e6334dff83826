#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "card/card_reader.h"
#include "card/card_writer.h"

namespace cardferry {

// The tests' view of a card writer's inner parts (its FAT, its chains and the pages it marks as
// written), which the program itself reaches only by adding and removing folders.
struct CardWriterProbe {
    static const CardGeometry& geometry(const CardWriter& w) { return w.geo_; }
    static std::uint32_t usable_clusters(const CardWriter& w) { return w.usable_clusters_; }

    static std::size_t page_count(const CardWriter& w) { return w.changed_pages_.size(); }
    static bool page_changed(const CardWriter& w, std::size_t page) { return w.page_changed(page); }
    static void mark_page(CardWriter& w, std::size_t page) { w.mark_page(page); }

    static FatEntry fat_entry(const CardWriter& w, std::uint32_t r) { return w.fat_entry(r); }
    static void set_fat_entry(CardWriter& w, std::uint32_t r, std::uint32_t value) {
        w.set_fat_entry(r, value);
    }
    static std::uint32_t write_new_chain(CardWriter& w, const Bytes& bytes) {
        return w.write_new_chain(bytes);
    }
};

}  // namespace cardferry
