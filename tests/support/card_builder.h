#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry::test {

// The geometry of the card to format. The defaults are those of a real 8 MiB card as PCSX2
// and the PS2 format it: 512-byte pages, 2 pages per cluster, 16 per erase block, 8192
// clusters, the indirect FAT at cluster 8, the FAT in 9 to 40, the allocatable area from
// cluster 41 up to the two backup blocks 1022 and 1023.
struct CardLayout {
    std::uint32_t clusters_per_card = 8192;
    std::uint32_t alloc_offset = 41;
    std::uint32_t alloc_end = 8135;
    std::uint16_t pages_per_block = 16;
    std::uint32_t backup_block1 = 1023;
    std::uint32_t backup_block2 = 1022;
};

// The layout of a card of `clusters` clusters of 1 KiB, laid out as the 8 MiB card is: the FAT
// right after the indirect FAT, the allocatable area after the FAT (from cluster 41 at the
// least), and the last two erase blocks kept as the backup blocks.
CardLayout layout_for(std::uint32_t clusters);

// Formats an empty card in memory and writes save folders onto it as a PS2 would, so that
// tests and the demo have cards that stand in for those made by emulators.
class CardBuilder {
  public:
    static constexpr std::uint32_t page_len = 512;
    static constexpr std::uint32_t pages_per_cluster = 2;
    static constexpr std::uint32_t cluster_size = page_len * pages_per_cluster;

    explicit CardBuilder(CardLayout layout = {});

    // Where a folder went, for tests that damage it afterwards.
    struct Placed {
        std::uint32_t root_index = 0;
        std::uint32_t dir_cluster = 0;  // relative
        std::vector<std::uint32_t> file_clusters;
    };

    // Adds a folder to the root directory holding `files`, every timestamp set to `saved`.
    Placed add_folder(const std::string& name, const std::vector<SaveFile>& files,
                      std::int64_t saved);

    // Adds a folder whose directory lists `files` (the same names and sizes as the original's)
    // on the original's chains, written once for both: a boot loader installed for several
    // regions keeps one copy of its boot file for all its system folders so.
    Placed add_folder_sharing(const std::string& name, const Placed& original,
                              const std::vector<SaveFile>& files, std::int64_t saved);

    // Low-level access for crafting damage. Clusters are relative to the allocatable area.
    std::uint32_t fat(std::uint32_t cluster) const;
    void set_fat(std::uint32_t cluster, std::uint32_t value);
    // Byte offset, in data(), of entry `index` of the directory whose chain starts at `cluster`.
    std::size_t entry_offset(std::uint32_t dir_cluster, std::uint32_t index) const;
    std::size_t root_entry_offset(std::uint32_t index) const { return entry_offset(0, index); }
    std::size_t cluster_offset(std::uint32_t cluster) const;
    std::uint32_t free_clusters() const;

    // The card's pages without spare areas (8 MiB for the default card).
    Bytes& data() { return data_; }
    const Bytes& data() const { return data_; }

    // The image as an emulator stores it: data only, or every page followed by its spare
    // area with the page's ECC.
    Bytes image(bool ecc = false) const;

  private:
    std::uint32_t allocate();
    std::vector<std::uint32_t> chain(std::uint32_t first) const;
    std::vector<std::uint32_t> write_chain(const Bytes& bytes);
    Placed place_folder(const std::string& name, const std::vector<SaveFile>& files,
                        const std::vector<std::uint32_t>& file_clusters, std::int64_t saved);
    void write_entry(std::size_t offset, std::uint16_t mode, std::uint32_t length,
                     std::uint32_t cluster, std::uint32_t dir_entry, std::int64_t saved,
                     const std::string& name);

    CardLayout layout_;
    Bytes data_;
};

// A card image with spare areas (a real card, or one a program wrote) as a builder over its
// pages' data, to damage as a tool would; with_pages writes the data back over the image, with a
// fresh ECC in each page whose data changed and every other spare area as it was.
CardBuilder pages_of(const Bytes& image_with_ecc);
Bytes with_pages(const Bytes& image_with_ecc, const CardBuilder& changed);

// What other programs leave on players' cards beside the game's saves.
enum class OtherPrograms {
    // A boot loader installed for three regions: BAEXEC-SYSTEM, BIEXEC-SYSTEM and
    // BEEXEC-SYSTEM list one copy of its boot file and icon, on the same chains.
    shared_boot_file,
    // Another game's file whose chain points past the end of the card.
    chain_off_the_card,
    // Another game's file whose chain loops back to its second cluster, and a second file whose
    // chain runs into that loop.
    chain_into_a_loop,
};

// A default card with the other programs' folders at root entries 2 on and, after them, the
// folder `game_folder` holding `game_files`.
struct CardWithOthers {
    CardBuilder card;
    std::vector<std::uint32_t> root_entries;  // the other programs' folders
    std::vector<std::uint32_t> clusters;      // every cluster their chains reach on the card
};
CardWithOthers card_with_other_programs(OtherPrograms kind, const std::string& game_folder,
                                        const std::vector<SaveFile>& game_files);

// Every byte of the other programs' folders in `image` (laid out as the card was, without spare
// areas): their root entries, and the data and FAT entry of every cluster they reach.
Bytes other_programs_bytes(const CardWithOthers& card, const Bytes& image);

// The whole card as `CardBuilder(layout).image(ecc)` with the given folders, each holding the
// files given, all at one time.
Bytes card_with(const std::vector<SaveFolder>& folders, bool ecc = false);

}  // namespace cardferry::test
