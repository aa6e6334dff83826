/*
 * Builds PS2 memory card images in memory: it formats an empty card, then writes files,
 * directories and FAT chains into one byte array, the state that the builder's methods share.
 * Adding a folder writes the file chains first, then the directory's chain, then its entry in the
 * root, which may have to grow. That array has no spare areas; they are computed when an image
 * with ECC is put together. On top of this, other functions make cards with shared or damaged
 * chains, carry changed pages back into an existing image, and collect the bytes that must survive
 * a change.
 */
#include "support/card_builder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "card/card_format.h"
#include "card/page_ecc.h"
#include "card/ps2_time.h"

namespace cardferry::test {

namespace cf = card_format;

namespace {
// These two count from the start of the card, while chains and entries hold numbers relative to
// the allocatable area. A FAT entry takes 4 bytes, so a cluster of 1024 holds 256.
constexpr std::uint32_t ifc_cluster = 8;
constexpr std::uint32_t first_fat_cluster = 9;
constexpr std::uint32_t entries_per_cluster = CardBuilder::cluster_size / 4;
constexpr std::uint16_t root_dotdot_mode = 0xA426;  // as formatted cards have it
}  // namespace

CardLayout layout_for(std::uint32_t clusters) {
    CardLayout layout;
    layout.clusters_per_card = clusters;
    // The FAT is sized for the whole card, rounded up: 8192 clusters need 32 FAT clusters, so the
    // area starts at 9 + 32 = 41; 16384 need 64 and start it at 73.
    layout.alloc_offset = std::max<std::uint32_t>(
        41, first_fat_cluster + (clusters + entries_per_cluster - 1) / entries_per_cluster);
    const std::uint32_t blocks = clusters * CardBuilder::pages_per_cluster / layout.pages_per_block;
    layout.backup_block1 = blocks - 1;
    layout.backup_block2 = blocks - 2;
    // Counted from alloc_offset, not from the start of the card: two blocks of 16 pages are 16
    // clusters, so 8192 - 16 - 41 = 8135. The card must be larger than those parts together, as
    // the subtraction is unsigned.
    layout.alloc_end = clusters - 2 * layout.pages_per_block / CardBuilder::pages_per_cluster -
                       layout.alloc_offset;
    return layout;
}

CardBuilder::CardBuilder(CardLayout layout) : layout_(layout) {
    // Erased flash reads as 0xFF; formatting writes the superblock, the FAT and the root.
    data_.assign(std::size_t(layout_.clusters_per_card) * cluster_size, 0xFF);
    std::memset(data_.data(), 0, page_len);
    std::memcpy(data_.data(), cf::magic, cf::magic_len);
    std::memcpy(data_.data() + cf::magic_len, "1.2.0.0", 7);
    put_u16(data_, cf::sb_page_len, page_len);
    put_u16(data_, cf::sb_pages_per_cluster, pages_per_cluster);
    put_u16(data_, cf::sb_pages_per_block, layout_.pages_per_block);
    put_u16(data_, 0x2E, 0xFF00);
    put_u32(data_, cf::sb_clusters_per_card, layout_.clusters_per_card);
    put_u32(data_, cf::sb_alloc_offset, layout_.alloc_offset);
    put_u32(data_, cf::sb_alloc_end, layout_.alloc_end);
    put_u32(data_, cf::sb_rootdir_cluster, 0);
    put_u32(data_, cf::sb_backup_block1, layout_.backup_block1);
    put_u32(data_, cf::sb_backup_block2, layout_.backup_block2);
    put_u32(data_, cf::sb_ifc_list, ifc_cluster);
    for (std::size_t i = 0; i < 32; ++i)
        put_u32(data_, 0xD0 + 4 * i, 0xFFFFFFFF);  // no bad blocks
    data_[0x150] = 2;                              // card type: PS2
    data_[0x151] = 0x52;                           // card flags

    // Rounded up: 8135 entries need 32 clusters, and 9 + 32 = 41 just fits below the default
    // alloc_offset. A longer FAT would run into the root directory's data, so such a layout is
    // refused.
    const std::uint32_t fat_clusters =
        (layout_.alloc_end + entries_per_cluster - 1) / entries_per_cluster;
    if (fat_clusters > 32 * entries_per_cluster ||
        first_fat_cluster + fat_clusters > layout_.alloc_offset) {
        throw std::logic_error("the FAT does not fit below the allocatable area");
    }
    for (std::uint32_t f = 0; f < fat_clusters; ++f) {
        put_u32(data_, std::size_t(ifc_cluster) * cluster_size + 4 * f, first_fat_cluster + f);
    }
    // In the default layout entries 8135 to 8191 of the last FAT cluster keep their 0xFF fill, as
    // no allocatable cluster belongs to them.
    for (std::uint32_t r = 0; r < fat_clusters * entries_per_cluster; ++r) {
        if (r < layout_.alloc_end) set_fat(r, cf::fat_free);
    }
    // Taken by hand, or allocate would give cluster 0 to the first file.
    set_fat(0, cf::fat_end);  // the root directory's one cluster
    std::memset(data_.data() + cluster_offset(0), 0, cluster_size);
    // The length 2 counts the root's entries, these two included; place_folder reads it to find
    // the next free one.
    write_entry(root_entry_offset(0), cf::written_directory_mode, 2, 0, 0, 0, ".");
    write_entry(root_entry_offset(1), root_dotdot_mode, 0, 0, 0, 0, "..");
}

std::size_t CardBuilder::cluster_offset(std::uint32_t cluster) const {
    return (std::size_t(layout_.alloc_offset) + cluster) * cluster_size;
}

// Cluster 300, for example, has entry 44 of FAT cluster 10. The indirect FAT is not followed, so
// bytes put in through data() must also keep their FAT in one run from cluster 9.
std::uint32_t CardBuilder::fat(std::uint32_t cluster) const {
    const std::uint32_t fat_cluster = first_fat_cluster + cluster / entries_per_cluster;
    return ByteView(data_, "").u32(std::size_t(fat_cluster) * cluster_size +
                                   4 * (cluster % entries_per_cluster));
}

// The value is stored as given: a link must already carry fat_in_use, and its target is not
// checked, so a chain can be led anywhere.
void CardBuilder::set_fat(std::uint32_t cluster, std::uint32_t value) {
    const std::uint32_t fat_cluster = first_fat_cluster + cluster / entries_per_cluster;
    put_u32(data_, std::size_t(fat_cluster) * cluster_size + 4 * (cluster % entries_per_cluster),
            value);
}

std::uint32_t CardBuilder::free_clusters() const {
    std::uint32_t n = 0;
    for (std::uint32_t r = 0; r < layout_.alloc_end; ++r)
        n += (fat(r) & cf::fat_in_use) == 0;
    return n;
}

// Marks the cluster as a chain's end at once, so the next call passes over it. The search starts
// from 0, so a fresh card gives consecutive clusters, which card_with_other_programs counts on.
std::uint32_t CardBuilder::allocate() {
    for (std::uint32_t r = 0; r < layout_.alloc_end; ++r) {
        if ((fat(r) & cf::fat_in_use) == 0) {
            set_fat(r, cf::fat_end);
            return r;
        }
    }
    throw std::logic_error("the test card is full");
}

std::vector<std::uint32_t> CardBuilder::chain(std::uint32_t first) const {
    std::vector<std::uint32_t> clusters{first};
    // fat_end carries the in-use bit too, so it needs its own test. A free entry also ends the
    // chain, and the first cluster is returned in any case.
    for (std::uint32_t e = fat(first); e != cf::fat_end && (e & cf::fat_in_use);
         e = fat(clusters.back())) {
        clusters.push_back(e & ~cf::fat_in_use);
        // The area has only alloc_end clusters, so a longer chain within it must have come to one
        // of them twice.
        if (clusters.size() > layout_.alloc_end) throw std::logic_error("looping chain");
    }
    return clusters;
}

// 3000 bytes take three clusters, the last with 952 bytes and zeros after them. Empty input takes
// none and gives an empty list.
std::vector<std::uint32_t> CardBuilder::write_chain(const Bytes& bytes) {
    std::vector<std::uint32_t> clusters;
    for (std::size_t pos = 0; pos < bytes.size(); pos += cluster_size) {
        const std::uint32_t c = allocate();
        if (!clusters.empty()) set_fat(clusters.back(), cf::fat_in_use | c);
        clusters.push_back(c);
        std::memset(data_.data() + cluster_offset(c), 0, cluster_size);
        std::memcpy(data_.data() + cluster_offset(c), bytes.data() + pos,
                    std::min<std::size_t>(cluster_size, bytes.size() - pos));
    }
    return clusters;
}

// Walks the chain on every call, so it stays right after the root has grown. With the PS2's
// 512-byte entries a cluster holds two, and index 3 is the second entry of the chain's second
// cluster.
std::size_t CardBuilder::entry_offset(std::uint32_t dir_cluster, std::uint32_t index) const {
    const std::vector<std::uint32_t> clusters = chain(dir_cluster);
    const std::uint32_t per_cluster = cluster_size / cf::entry_len;
    if (index / per_cluster >= clusters.size())
        throw std::logic_error("entry beyond its directory");
    return cluster_offset(clusters[index / per_cluster]) + (index % per_cluster) * cf::entry_len;
}

void CardBuilder::write_entry(std::size_t offset, std::uint16_t mode, std::uint32_t length,
                              std::uint32_t cluster, std::uint32_t dir_entry, std::int64_t saved,
                              const std::string& name) {
    std::memset(data_.data() + offset, 0, cf::entry_len);
    put_u16(data_, offset + cf::entry::mode, mode);
    put_u32(data_, offset + cf::entry::length, length);
    put_u32(data_, offset + cf::entry::cluster, cluster);
    put_u32(data_, offset + cf::entry::dir_entry, dir_entry);
    // A time of 0 leaves both timestamps as zero bytes.
    if (saved != 0) {
        const Ps2Timestamp t = ps2_time_from_unix(saved);
        std::memcpy(data_.data() + offset + cf::entry::created, t.data(), t.size());
        std::memcpy(data_.data() + offset + cf::entry::modified, t.data(), t.size());
    }
    put_name(data_, offset + cf::entry::name, name);
}

CardBuilder::Placed CardBuilder::add_folder(const std::string& name,
                                            const std::vector<SaveFile>& files,
                                            std::int64_t saved) {
    std::vector<std::uint32_t> firsts;
    for (const SaveFile& file : files) {
        const std::vector<std::uint32_t> c = write_chain(file.data);
        // An empty file has no chain, so its entry gets fat_end as its first cluster.
        firsts.push_back(c.empty() ? cf::fat_end : c.front());
    }
    return place_folder(name, files, firsts, saved);
}

CardBuilder::Placed CardBuilder::add_folder_sharing(const std::string& name, const Placed& original,
                                                    const std::vector<SaveFile>& files,
                                                    std::int64_t saved) {
    // Only the number of files is compared; matching names and sizes are up to the caller. The
    // data in files is not written, and only its length reaches the entries.
    if (files.size() != original.file_clusters.size())
        throw std::logic_error("the shared folder lists other files");
    return place_folder(name, files, original.file_clusters, saved);
}

CardBuilder::Placed CardBuilder::place_folder(const std::string& name,
                                              const std::vector<SaveFile>& files,
                                              const std::vector<std::uint32_t>& file_clusters,
                                              std::int64_t saved) {
    Placed placed;
    placed.file_clusters = file_clusters;
    const std::uint32_t count = static_cast<std::uint32_t>(files.size()) + 2;
    // Zeros reserve the directory's clusters; its entries follow once the root index is known. The
    // count is at least 2, so there is always a first cluster.
    const std::vector<std::uint32_t> dir =
        write_chain(Bytes(std::size_t(count) * cf::entry_len, 0));
    placed.dir_cluster = dir.front();

    // The root's "." entry holds its entry count; a full last cluster makes the root grow.
    const std::size_t dot = root_entry_offset(0);
    const std::uint32_t root_count = ByteView(data_, "").u32(dot + cf::entry::length);
    const std::vector<std::uint32_t> root = chain(0);
    // On a fresh card the count is 2 and 2 / 2 = 1 reaches the root's one cluster, so the first
    // folder already makes it grow; a count of 3 has room, and 4 grows it again. This must precede
    // writing the root entry, as entry_offset throws for an index beyond the chain.
    if (root_count / (cluster_size / cf::entry_len) >= root.size()) {
        const std::uint32_t grown = write_chain(Bytes(cluster_size, 0)).front();
        set_fat(root.back(), cf::fat_in_use | grown);
    }
    placed.root_index = root_count;
    put_u32(data_, dot + cf::entry::length, root_count + 1);

    write_entry(entry_offset(placed.dir_cluster, 0), cf::written_directory_mode, 0, 0,
                placed.root_index, saved, ".");
    write_entry(entry_offset(placed.dir_cluster, 1), cf::written_directory_mode, 0, 0, 0, saved,
                "..");
    for (std::size_t k = 0; k < files.size(); ++k) {
        write_entry(entry_offset(placed.dir_cluster, static_cast<std::uint32_t>(k + 2)),
                    cf::written_file_mode, static_cast<std::uint32_t>(files[k].data.size()),
                    placed.file_clusters[k], 0, saved, files[k].name);
    }
    write_entry(root_entry_offset(placed.root_index), cf::written_directory_mode, count,
                placed.dir_cluster, 0, saved, name);
    return placed;
}

// The ECC is computed from the pages as they are now, so damage done through data() comes out with
// an ECC that matches it.
Bytes CardBuilder::image(bool ecc) const {
    if (!ecc) return data_;
    const std::size_t spare = spare_area_len(page_len);
    const std::size_t pages = data_.size() / page_len;
    Bytes out;
    out.reserve(pages * (page_len + spare));
    for (std::size_t p = 0; p < pages; ++p) {
        const std::uint8_t* page = data_.data() + p * page_len;
        out.insert(out.end(), page, page + page_len);
        const Bytes e = page_ecc(page, page_len);
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

CardBuilder pages_of(const Bytes& image_with_ecc) {
    const std::size_t raw = CardBuilder::page_len + spare_area_len(CardBuilder::page_len);
    // Only the bytes are replaced. The layout stays the default one, so the cluster and entry
    // methods suit only an image of that geometry.
    CardBuilder card;
    card.data().clear();
    for (std::size_t at = 0; at + raw <= image_with_ecc.size(); at += raw)
        card.data().insert(card.data().end(), image_with_ecc.begin() + at,
                           image_with_ecc.begin() + at + CardBuilder::page_len);
    return card;
}

Bytes with_pages(const Bytes& image_with_ecc, const CardBuilder& changed) {
    const std::size_t len = CardBuilder::page_len;
    const std::size_t raw = len + spare_area_len(CardBuilder::page_len);
    Bytes out = image_with_ecc;
    for (std::size_t p = 0; p * raw + raw <= out.size() && (p + 1) * len <= changed.data().size();
         ++p) {
        const std::uint8_t* page = changed.data().data() + p * len;
        // Skipping an equal page keeps its spare area even where that does not match the data.
        if (std::equal(page, page + len, out.begin() + static_cast<std::ptrdiff_t>(p * raw)))
            continue;
        std::copy_n(page, len, out.begin() + static_cast<std::ptrdiff_t>(p * raw));
        const Bytes e = page_ecc(page, CardBuilder::page_len);
        std::copy(e.begin(), e.end(), out.begin() + static_cast<std::ptrdiff_t>(p * raw + len));
    }
    return out;
}

namespace {

Bytes filled(std::size_t size, std::uint8_t seed) {
    Bytes b(size);
    // The i * 7 part repeats every 256 bytes, so i >> 9 is what tells pages apart: with seed 1 the
    // first three begin with 1, 2 and 3.
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 9));
    return b;
}

// The clusters a chain reaches on the card, each once, however it ends.
void add_reached(const CardBuilder& card, std::uint32_t first, std::uint32_t alloc_end,
                 std::vector<std::uint32_t>& reached) {
    // A link past the area ends the walk here. A cluster already listed ends it too, as what
    // follows it is listed as well; this stops loops and lists shared chains once.
    for (std::uint32_t c = first; c < alloc_end;) {
        if (std::find(reached.begin(), reached.end(), c) != reached.end()) return;
        reached.push_back(c);
        const std::uint32_t e = card.fat(c);
        if ((e & cf::fat_in_use) == 0 || e == cf::fat_end) return;
        c = e & ~cf::fat_in_use;
    }
}

}  // namespace

CardWithOthers card_with_other_programs(OtherPrograms kind, const std::string& game_folder,
                                        const std::vector<SaveFile>& game_files) {
    constexpr std::int64_t installed = 1262304000;
    CardWithOthers out;
    CardBuilder& card = out.card;
    const CardLayout layout;
    std::vector<CardBuilder::Placed> placed;
    if (kind == OtherPrograms::shared_boot_file) {
        const std::vector<SaveFile> boot = {{"BOOT.ELF", filled(5000, 1)},
                                            {"icon.sys", filled(964, 2)}};
        placed.push_back(card.add_folder("BAEXEC-SYSTEM", boot, installed));
        for (const char* region : {"BIEXEC-SYSTEM", "BEEXEC-SYSTEM"})
            placed.push_back(card.add_folder_sharing(region, placed[0], boot, installed));
    } else {
        placed.push_back(card.add_folder(
            "BASLUS-20001GAME", {{"a", filled(3000, 3)}, {"b", filled(1500, 4)}}, installed));
        // On this fresh card the 3000 bytes of the first file lie in clusters 1, 2 and 3 and the
        // 1500 of the second in 4 and 5, so a + 2 and b + 1 are the last clusters of their chains.
        const std::uint32_t a = placed[0].file_clusters[0];
        const std::uint32_t b = placed[0].file_clusters[1];
        if (kind == OtherPrograms::chain_off_the_card) {
            card.set_fat(a + 2, cf::fat_in_use | (layout.alloc_end + 1000));
        } else {
            // Cluster 3 now leads back to 2, and 5 leads to 1, so the second file runs on into the
            // first. The changed entries keep the in-use bit, so the game's folder added below
            // takes none of these clusters.
            card.set_fat(a + 2, cf::fat_in_use | (a + 1));
            card.set_fat(b + 1, cf::fat_in_use | a);
        }
    }
    for (const CardBuilder::Placed& p : placed) {
        out.root_entries.push_back(p.root_index);
        add_reached(card, p.dir_cluster, layout.alloc_end, out.clusters);
        for (const std::uint32_t f : p.file_clusters)
            add_reached(card, f, layout.alloc_end, out.clusters);
    }
    card.add_folder(game_folder, game_files, installed);
    return out;
}

// Places come from the card as it was built and bytes from the image, so equal results for two
// images mean that nothing recorded for the other programs differs between them.
Bytes other_programs_bytes(const CardWithOthers& card, const Bytes& image) {
    CardBuilder view;
    view.data() = image;
    const ByteView v(image, "the image is cut short");
    Bytes held;
    for (const std::uint32_t e : card.root_entries)
        append(held, v.copy(card.card.root_entry_offset(e), cf::entry_len));
    for (const std::uint32_t c : card.clusters) {
        append(held, v.copy(card.card.cluster_offset(c), CardBuilder::cluster_size));
        // A changed link leaves the data bytes as they were, so the FAT entry is compared too.
        append_u32(held, view.fat(c));
    }
    return held;
}

Bytes card_with(const std::vector<SaveFolder>& folders, bool ecc) {
    // Uses the default layout; the folders take root entries 2, 3 and on, in the order given.
    CardBuilder card;
    for (const SaveFolder& f : folders)
        card.add_folder(f.name, f.files, f.saved);
    return card.image(ecc);
}

}  // namespace cardferry::test
