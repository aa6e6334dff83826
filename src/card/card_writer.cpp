#include "card/card_writer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "card/card_entry.h"
#include "card/card_format.h"
#include "card/card_messages.h"
#include "card/chain_walk.h"
#include "card/page_ecc.h"
#include "card/ps2_time.h"

namespace cardferry {

namespace cf = card_format;
namespace msg = card_messages;

namespace {

// The name as an entry's 32-byte field holds it once written, so that a name that is cut
// there is still seen to clash with the entry it would become.
std::string stored_name(const std::string& name) {
    const std::string cut = name.substr(0, cf::name_len);
    return cut.substr(0, cut.find('\0'));
}

Ps2Timestamp timestamp_at(const ByteView& entry, std::size_t offset) {
    entry.need(offset, cf::timestamp_len);
    Ps2Timestamp t{};
    std::copy_n(entry.data() + offset, t.size(), t.begin());
    return t;
}

std::uint64_t clusters_for(std::uint64_t bytes, std::uint32_t cluster_size) {
    return (bytes + cluster_size - 1) / cluster_size;
}

}  // namespace

CardWriter::CardWriter(Bytes image, const CardGeometry& geometry, std::uint16_t pages_per_block,
                       std::uint32_t backup_block1, std::uint32_t backup_block2,
                       FileSystemCheck check)
    : image_(std::move(image)),
      reader_(image_),
      geo_(geometry),
      usable_clusters_(geometry.alloc_end),
      before_(std::move(check)) {
    // Only a parsed superblock gives a geometry; anything else would divide by zero below.
    if (geo_.page_len < cf::min_page_len || geo_.pages_per_cluster == 0 ||
        geo_.page_stride < geo_.page_len || geo_.cluster_size < cf::entry_len ||
        geo_.entries_per_cluster == 0) {
        throw Bad(msg::superblock_damaged);
    }
    // The two backup blocks are kept for the card's own use; when they lie inside the
    // allocatable area nothing may be placed in or above them. The arithmetic is unsigned
    // 32-bit on purpose: blocks below the allocatable area wrap t above alloc_end.
    if (pages_per_block != 0 && backup_block1 != 0 && backup_block2 != 0) {
        const std::uint32_t t = std::min(backup_block1, backup_block2) *
                                    std::uint32_t{pages_per_block} / geo_.pages_per_cluster -
                                geo_.alloc_offset;
        usable_clusters_ = std::min(geo_.alloc_end, t);
    }
    changed_pages_.assign(image_.size() / geo_.page_stride, false);
    reader_.use_geometry(geo_);
    owner_ = before_.owner;
    if (!before_.nodes.empty()) {
        root_clusters_ = before_.root().clusters;
        root_count_ = before_.root().length;
    }
}

bool CardWriter::page_changed(std::size_t page) const {
    return page < changed_pages_.size() && changed_pages_[page];
}

void CardWriter::mark_page(std::size_t page) {
    if (page >= changed_pages_.size()) throw Bad(msg::cut_short);
    changed_pages_[page] = true;
}

std::size_t CardWriter::page_offset(std::uint64_t page) const {
    return geo_.page_offset(page, image_.size());
}

// Brings the spare area of every page written up to date; the others keep theirs. An image
// without spare areas has nothing to bring.
Bytes CardWriter::take_image() {
    if (geo_.has_ecc()) {
        for (std::size_t p = 0; p < changed_pages_.size(); ++p) {
            if (!changed_pages_[p]) continue;
            const std::size_t at = page_offset(p);
            const Bytes spare = page_ecc(image_.data() + at, geo_.page_len);
            const std::size_t room =
                std::min<std::size_t>(spare.size(), image_.size() - at - geo_.page_len);
            std::copy_n(spare.begin(), room,
                        image_.begin() + static_cast<std::ptrdiff_t>(at + geo_.page_len));
        }
    }
    changed_pages_.clear();
    return std::move(image_);
}

// Bytes k to k + count - 1 of an absolute cluster, page by page (a range may cross pages, whose
// data parts are not contiguous on an image with ECC), as the reader gives them: through the
// ECC, a flipped bit set right.
void CardWriter::read_bytes(std::uint64_t absolute_cluster, std::uint32_t k, std::uint8_t* out,
                            std::size_t count, PageUse use) const {
    while (count > 0) {
        const std::uint64_t page = absolute_cluster * geo_.pages_per_cluster + k / geo_.page_len;
        const std::uint32_t in_page = k % geo_.page_len;
        const std::size_t n = std::min<std::size_t>(count, geo_.page_len - in_page);
        std::memcpy(out, reader_.page(page, use) + in_page, n);
        out += n;
        k += static_cast<std::uint32_t>(n);
        count -= n;
    }
}

void CardWriter::write_bytes(std::uint64_t absolute_cluster, std::uint32_t k,
                             const std::uint8_t* in, std::size_t count, PageUse use) {
    while (count > 0) {
        const std::uint64_t page = absolute_cluster * geo_.pages_per_cluster + k / geo_.page_len;
        const std::uint32_t in_page = k % geo_.page_len;
        const std::size_t n = std::min<std::size_t>(count, geo_.page_len - in_page);
        const std::size_t at = page_offset(page);
        // A page written whole takes none of its old bytes; one written in part keeps the rest,
        // which must be as the card holds them: a flipped bit is set right first, so that it is
        // never written back with a fresh ECC.
        if (n != geo_.page_len) {
            const std::uint8_t* now = reader_.page(page, use);
            if (now != image_.data() + at) std::memcpy(image_.data() + at, now, geo_.page_len);
        }
        mark_page(static_cast<std::size_t>(page));
        std::memcpy(image_.data() + at + in_page, in, n);
        reader_.page_written(page);
        in += n;
        k += static_cast<std::uint32_t>(n);
        count -= n;
    }
}

std::uint64_t CardWriter::absolute(std::uint32_t r) const {
    return std::uint64_t{geo_.alloc_offset} + r;
}

std::uint32_t CardWriter::entries_per_dir_cluster() const {
    return geo_.cluster_size / static_cast<std::uint32_t>(cf::entry_len);
}

// Entry n of the directory whose clusters are `dir`; the caller has checked n against it.
Bytes CardWriter::read_entry(const std::vector<std::uint32_t>& dir, std::uint32_t n) const {
    const std::uint32_t d = entries_per_dir_cluster();
    Bytes entry(cf::entry_len);
    read_bytes(absolute(dir.at(n / d)), (n % d) * static_cast<std::uint32_t>(cf::entry_len),
               entry.data(), entry.size(), PageUse::directory);
    return entry;
}

void CardWriter::write_entry(const std::vector<std::uint32_t>& dir, std::uint32_t n,
                             const Bytes& entry) {
    const std::uint32_t d = entries_per_dir_cluster();
    write_bytes(absolute(dir.at(n / d)), (n % d) * static_cast<std::uint32_t>(cf::entry_len),
                entry.data(), cf::entry_len, PageUse::directory);
}

FatEntry CardWriter::fat_entry(std::uint32_t r) const {
    FatEntry e;
    e.value = reader_.fat_entry(r);
    e.offset = 4 * (r % geo_.entries_per_cluster);
    if (!reader_.fat_cluster_of(r, e.fat_cluster)) throw Bad(msg::fat_damaged);
    return e;
}

// A cluster and the value of its entry, in the FAT's own order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void CardWriter::set_fat_entry(std::uint32_t r, std::uint32_t value) {
    const FatEntry e = fat_entry(r);
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(value >> (8 * i));
    write_bytes(e.fat_cluster, e.offset, b, sizeof b, PageUse::fat);
    reader_.fat_entry_written(r, value);
}

// The clusters that can take new data: those the backup blocks leave, as far as the image
// holds them (a damaged superblock may claim billions).
std::uint32_t CardWriter::allocatable_clusters() const {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(geo_.clusters_in_image(image_.size()), usable_clusters_));
}

bool CardWriter::is_free(std::uint32_t r) const {
    if ((fat_entry(r).value & cf::fat_in_use) != 0) return false;
    return r < owner_.size() && owner_[r] == 0;
}

std::uint32_t CardWriter::free_cluster_count() const {
    std::uint32_t n = 0;
    const std::uint32_t allocatable = allocatable_clusters();
    for (std::uint32_t j = 0; j < allocatable; ++j) {
        if (is_free(j)) ++n;
    }
    return n;
}

void CardWriter::free_cluster(std::uint32_t r) {
    set_fat_entry(r, cf::fat_free);
    if (r < owner_.size()) owner_[r] = 0;
}

void CardWriter::require_sound_root() const {
    if (before_.nodes.empty()) throw std::logic_error("a card writer without its card's check");
    if (std::string reason = root_damage_reason(before_); !reason.empty()) throw Bad(reason);
}

std::size_t CardWriter::root_entry(std::uint32_t index) const {
    if (std::find(removed_.begin(), removed_.end(), index) != removed_.end()) return CardNode::none;
    return before_.root_entry(index);
}

std::uint32_t CardWriter::write_new_chain(const Bytes& bytes) {
    const std::uint64_t n = clusters_for(bytes.size(), geo_.cluster_size);
    std::uint32_t first = cf::fat_end;
    std::uint32_t previous = 0;
    Bytes cluster(geo_.cluster_size);
    for (std::uint64_t m = 0; m < n; ++m) {
        // Always the lowest free cluster, searched afresh from 0, so the order is fixed.
        std::uint32_t j = 0;
        const std::uint32_t allocatable = allocatable_clusters();
        while (j < allocatable && !is_free(j))
            ++j;
        if (j == allocatable)
            throw Bad(allocatable < usable_clusters_ ? too_few() : msg::card_full);

        set_fat_entry(j, cf::fat_end);
        if (m == 0) {
            first = j;
        } else {
            set_fat_entry(previous, cf::fat_in_use | j);
        }
        const std::size_t start = static_cast<std::size_t>(m * geo_.cluster_size);
        const std::size_t take = std::min<std::size_t>(geo_.cluster_size, bytes.size() - start);
        std::fill(cluster.begin(), cluster.end(), std::uint8_t{0});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), take, cluster.begin());
        write_bytes(absolute(j), 0, cluster.data(), cluster.size(), PageUse::directory);
        previous = j;
    }
    return first;
}

bool CardWriter::remove_folder(const std::string& name) {
    require_sound_root();
    for (const std::size_t n : before_.root().children) {
        const CardNode& folder = before_.nodes[n];
        if (!folder.directory || folder.name != name || root_entry(folder.index) == CardNode::none)
            continue;
        // Names in a directory are unique; a second entry of the name would stay listed
        // after the first is gone.
        for (const std::size_t other : before_.root().children) {
            if (other != n && before_.nodes[other].name == name) throw Bad(msg::root_damaged);
        }
        if (folder.length > cf::max_save_folder_entries) throw Bad(msg::folder_damaged);
        // Only what a save holds is taken off; a folder inside is not ours to judge.
        for (const std::size_t c : folder.children) {
            if (before_.nodes[c].directory) throw Bad(msg::has_subfolder);
        }
        // Freeing a cluster that another file holds too would hand that data to the next file
        // written: a folder whose chains are damaged is refused before anything is freed.
        if (std::string reason = save_damage_reason(before_, n); !reason.empty()) throw Bad(reason);
        std::vector<std::uint32_t> freed = folder.clusters;
        for (const std::size_t c : folder.children) {
            const CardNode& file = before_.nodes[c];
            // A boot card's file that region folders share stays for the others.
            if (file.alias_of != CardNode::none || is_shared_region_file(c)) continue;
            freed.insert(freed.end(), file.clusters.begin(), file.clusters.end());
        }
        for (const std::uint32_t c : freed)
            free_cluster(c);

        // A deleted entry keeps every byte but the "exists" bit, as the PS2 leaves it; the
        // root's count stays, so the slot is reused by the next folder written.
        const std::uint32_t d = entries_per_dir_cluster();
        const std::uint32_t e = folder.index;
        const Bytes entry = read_entry(root_clusters_, e);
        const std::uint16_t mode = ByteView(entry, msg::cut_short).u16(cf::entry::mode);
        const std::uint16_t deleted = mode & ~cf::mode_exists;
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(deleted),
                                       static_cast<std::uint8_t>(deleted >> 8)};
        const std::uint32_t k = (e % d) * static_cast<std::uint32_t>(cf::entry_len);
        write_bytes(absolute(root_clusters_.at(e / d)),
                    k + static_cast<std::uint32_t>(cf::entry::mode), bytes, sizeof bytes,
                    PageUse::directory);
        removed_.push_back(e);
        touched_.push_back(e);
        return true;
    }
    return false;
}

bool CardWriter::is_shared_region_file(std::size_t file) const {
    return std::any_of(before_.nodes.begin(), before_.nodes.end(),
                       [file](const CardNode& n) { return n.alias_of == file; });
}

void CardWriter::add_folder(const OutSave& save) {
    require_sound_root();
    if (std::string refusal = allocation_refusal(before_); !refusal.empty()) throw Bad(refusal);
    const std::uint32_t d = entries_per_dir_cluster();
    const Bytes dot = read_entry(root_clusters_, 0);
    const ByteView dot_view(dot, msg::cut_short);
    const std::uint32_t count = root_count_;

    // The first free slot takes the folder; without one it goes after the last entry.
    const std::string name = stored_name(save.name);
    std::uint32_t slot = count;
    for (std::uint32_t e = count; e-- > cf::dot_entries;) {
        const std::size_t n = root_entry(e);
        if (n == CardNode::none) {
            slot = e;
        } else if (before_.nodes[n].name == name) {
            throw Bad(msg::already_there(save.name));
        }
    }
    for (const std::uint32_t e : touched_) {
        // A folder this change wrote already.
        if (std::find(removed_.begin(), removed_.end(), e) == removed_.end() || e == count)
            throw std::logic_error("a second folder written in one card change");
    }

    // Count the space before anything is written, so a refusal leaves the card as it was. A
    // cluster counts as free only when nothing on the card holds it, whatever the FAT says;
    // an image that ends before its allocatable area does holds no count to trust.
    if (allocatable_clusters() < usable_clusters_) throw Bad(too_few());
    const std::uint32_t folder_entries =
        cf::dot_entries + static_cast<std::uint32_t>(save.files.size());
    const std::uint64_t dir_bytes = std::uint64_t{folder_entries} * cf::entry_len;
    const std::uint64_t growth = slot / d >= root_clusters_.size() ? 1 : 0;
    const std::uint64_t needed = std::accumulate(
        save.files.begin(), save.files.end(), growth + clusters_for(dir_bytes, geo_.cluster_size),
        [this](std::uint64_t sum, const SaveFile& file) {
            return sum + clusters_for(file.data.size(), geo_.cluster_size);
        });
    const std::uint32_t free = free_cluster_count();
    if (free < needed) {
        throw Bad(msg::too_little_space(std::uint64_t{free} * geo_.cluster_size / 1024,
                                        needed * geo_.cluster_size / 1024));
    }

    const Ps2Timestamp t = ps2_time_from_unix(save.saved);
    const Ps2Timestamp root_created = timestamp_at(dot_view, cf::entry::created);
    const Ps2Timestamp root_modified = timestamp_at(dot_view, cf::entry::modified);

    // The files' clusters come first, in writing order, then the folder's own, then the
    // root's growth.
    Bytes dir(static_cast<std::size_t>(dir_bytes), 0);
    encode_entry(dir, 0, {cf::written_directory_mode, 0, t, geo_.rootdir_cluster, slot, t, "."});
    encode_entry(dir, cf::entry_len,
                 {cf::written_directory_mode, 0, root_created, 0, 0, root_modified, ".."});
    for (std::size_t k = 0; k < save.files.size(); ++k) {
        const SaveFile& file = save.files[k];
        const std::uint32_t first = write_new_chain(file.data);
        encode_entry(dir, (cf::dot_entries + k) * cf::entry_len,
                     {cf::written_file_mode, static_cast<std::uint32_t>(file.data.size()), t, first,
                      0, t, file.name});
    }
    const std::uint32_t dir_cluster = write_new_chain(dir);

    if (slot / d >= root_clusters_.size()) {
        // The root grows by a cluster the FAT marks free, linked in place of whatever its last
        // cluster's entry said past the root's end.
        const std::uint32_t grown = write_new_chain(Bytes(geo_.cluster_size, 0));
        set_fat_entry(root_clusters_.back(), cf::fat_in_use | grown);
        root_clusters_.push_back(grown);
        if (slot / d >= root_clusters_.size()) throw Bad(msg::root_damaged);
    }

    Bytes entry(cf::entry_len, 0);
    encode_entry(entry, 0,
                 {cf::written_directory_mode, folder_entries, t, dir_cluster, 0, t, save.name});
    write_entry(root_clusters_, slot, entry);

    // A folder put into a free slot inside the directory leaves the count as it was.
    if (slot == count) {
        std::uint8_t b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<std::uint8_t>((count + 1) >> (8 * i));
        write_bytes(absolute(root_clusters_[0]), static_cast<std::uint32_t>(cf::entry::length), b,
                    sizeof b, PageUse::directory);
        root_count_ = count + 1;
    }
    touched_.push_back(slot);
}

const char* CardWriter::too_few() const {
    // The allocatable area reaches past the image: the image is cut short, or, where it is as
    // long as its card, the superblock claims more than the card holds.
    return geo_.cut_short(image_.size()) ? msg::cut_short : msg::superblock_damaged;
}

CardWriter make_card_writer(Bytes image, std::optional<FileSystemCheck> checked) {
    CardReader reader(image);
    reader.parse_superblock();
    const CardGeometry geometry = reader.geometry();
    // The reader takes a directory as one run of bytes across its clusters, and the writer
    // places each entry whole in a cluster: the two agree only where a cluster holds a whole
    // number of entries, as every card's does (512-byte pages). Another page length is no card's.
    if (geometry.cluster_size % cf::entry_len != 0) throw Bad(msg::superblock_damaged);
    // A change writes the whole card back: one shorter than its superblock says is mended by
    // putting back an earlier copy, never changed as it is.
    if (geometry.cut_short(image.size())) throw Bad(msg::cut_short);
    reader.limit_total_bytes(std::uint64_t{image.size()} + cf::entry_len);
    FileSystemCheck check =
        checked ? std::move(*checked) : check_file_system(reader, CheckDepth::change);
    const ByteView sb(image, msg::cut_short);
    const std::uint16_t pages_per_block = sb.u16(cf::sb_pages_per_block);
    const std::uint32_t backup_block1 = sb.u32(cf::sb_backup_block1);
    const std::uint32_t backup_block2 = sb.u32(cf::sb_backup_block2);
    return CardWriter(std::move(image), geometry, pages_per_block, backup_block1, backup_block2,
                      std::move(check));
}

}  // namespace cardferry
