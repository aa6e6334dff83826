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
                       std::uint32_t backup_block1, std::uint32_t backup_block2)
    : image_(std::move(image)), geo_(geometry), usable_clusters_(geometry.alloc_end) {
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
    if (geo_.has_ecc()) page_state_.assign(changed_pages_.size(), unchecked);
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

bool CardWriter::page_in_image(std::uint64_t page) const {
    return geo_.has_page(page, image_.size());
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

bool CardWriter::page_readable(std::uint64_t page) const {
    if (!geo_.has_ecc()) return true;
    std::uint8_t& state = page_state_.at(static_cast<std::size_t>(page));
    if (state == unchecked) {
        std::uint8_t* data = image_.data() + page_offset(page);
        state = correct_page(data, geo_.page_len, data + geo_.page_len) == EccCheck::uncorrectable
                    ? uncorrectable
                    : readable;
    }
    return state == readable;
}

// Bytes k to k + count - 1 of an absolute cluster, page by page (a range may cross pages, whose
// data parts are not contiguous on an image with ECC).
void CardWriter::read_bytes(std::uint64_t absolute_cluster, std::uint32_t k, std::uint8_t* out,
                            std::size_t count, const char* damage) const {
    while (count > 0) {
        const std::uint64_t page = absolute_cluster * geo_.pages_per_cluster + k / geo_.page_len;
        const std::uint32_t in_page = k % geo_.page_len;
        const std::size_t n = std::min<std::size_t>(count, geo_.page_len - in_page);
        const std::size_t at = page_offset(page);
        if (!page_readable(page)) throw Bad(damage);
        std::memcpy(out, image_.data() + at + in_page, n);
        out += n;
        k += static_cast<std::uint32_t>(n);
        count -= n;
    }
}

void CardWriter::write_bytes(std::uint64_t absolute_cluster, std::uint32_t k,
                             const std::uint8_t* in, std::size_t count, const char* damage) {
    while (count > 0) {
        const std::uint64_t page = absolute_cluster * geo_.pages_per_cluster + k / geo_.page_len;
        const std::uint32_t in_page = k % geo_.page_len;
        const std::size_t n = std::min<std::size_t>(count, geo_.page_len - in_page);
        const std::size_t at = page_offset(page);
        // A page written whole takes none of its old bytes; one written in part keeps the rest,
        // which must be as the card holds them.
        if (n == geo_.page_len) {
            if (geo_.has_ecc()) page_state_.at(static_cast<std::size_t>(page)) = readable;
        } else if (!page_readable(page)) {
            throw Bad(damage);
        }
        mark_page(static_cast<std::size_t>(page));
        std::memcpy(image_.data() + at + in_page, in, n);
        in += n;
        k += static_cast<std::uint32_t>(n);
        count -= n;
    }
}

bool CardWriter::word_at(std::uint64_t absolute_cluster, std::uint32_t k,
                         std::uint32_t& word) const {
    const std::uint64_t first = absolute_cluster * geo_.pages_per_cluster;
    if (!page_in_image(first + k / geo_.page_len) ||
        !page_in_image(first + (k + 3) / geo_.page_len))
        return false;
    std::uint8_t b[4];
    read_bytes(absolute_cluster, k, b, sizeof b, msg::fat_damaged);
    word = ByteView(b, sizeof b, msg::cut_short).u32(0);
    return true;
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
               entry.data(), entry.size(), msg::directory_damaged);
    return entry;
}

CardEntry CardWriter::entry_at(const std::vector<std::uint32_t>& dir, std::uint32_t n) const {
    const Bytes bytes = read_entry(dir, n);
    return decode_entry(ByteView(bytes, msg::cut_short));
}

void CardWriter::write_entry(const std::vector<std::uint32_t>& dir, std::uint32_t n,
                             const Bytes& entry) {
    const std::uint32_t d = entries_per_dir_cluster();
    write_bytes(absolute(dir.at(n / d)), (n % d) * static_cast<std::uint32_t>(cf::entry_len),
                entry.data(), cf::entry_len, msg::directory_damaged);
}

// Where the FAT entry of r lies and what it holds, or why it cannot be found: the walk over
// other programs' chains stops there, every other use refuses the card.
const char* CardWriter::locate_fat_entry(std::uint32_t r, FatEntry& e) const {
    const std::uint32_t epc = geo_.entries_per_cluster;
    const std::uint32_t indirect = r / epc / epc;
    if (r >= geo_.alloc_end || indirect >= cf::ifc_count) return msg::fat_damaged;
    e.offset = 4 * (r % epc);
    if (!word_at(geo_.ifc_list[indirect], 4 * ((r / epc) % epc), e.fat_cluster) ||
        !word_at(e.fat_cluster, e.offset, e.value)) {
        return msg::cut_short;
    }
    return nullptr;
}

std::uint64_t CardWriter::word_number(const FatEntry& e) const {
    return std::uint64_t{e.fat_cluster} * geo_.entries_per_cluster + e.offset / 4;
}

FatEntry CardWriter::fat_entry(std::uint32_t r) const {
    FatEntry e;
    if (const char* damage = locate_fat_entry(r, e)) throw Bad(damage);
    return e;
}

// A cluster and the value of its entry, in the FAT's own order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void CardWriter::set_fat_entry(std::uint32_t r, std::uint32_t value) {
    const FatEntry e = fat_entry(r);
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(value >> (8 * i));
    write_bytes(e.fat_cluster, e.offset, b, sizeof b, msg::fat_damaged);
}

std::vector<std::uint32_t> CardWriter::chain_clusters(std::uint32_t first) const {
    // No honest chain holds more clusters than can be allocated. The FAT entries lie in
    // clusters of the image, so a loop shows within the image's size even when a damaged
    // superblock makes the allocatable area endless: the walk looks for it.
    std::vector<std::uint32_t> clusters;
    ChainWalk walk(first, std::uint64_t{usable_clusters_} + 1, ChainWalk::Loops::damage);
    for (;;) {
        clusters.push_back(walk.cluster());
        const FatEntry e = fat_entry(clusters.back());
        if (!walk.follow(e.value, word_number(e))) return clusters;
    }
}

// The clusters that can take new data: those the backup blocks leave, as far as the image
// holds them (a damaged superblock may claim billions).
std::uint32_t CardWriter::allocatable_clusters() const {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(clusters_in_image(), usable_clusters_));
}

std::uint64_t CardWriter::clusters_in_image() const {
    const std::uint64_t image_clusters = image_.size() / geo_.page_stride / geo_.pages_per_cluster;
    return image_clusters > geo_.alloc_offset ? image_clusters - geo_.alloc_offset : 0;
}

bool CardWriter::is_free(std::uint32_t r, const HeldClusters& held) const {
    if ((fat_entry(r).value & cf::fat_in_use) != 0) return false;
    return r >= held.size() || !held[r];
}

std::uint32_t CardWriter::free_cluster_count(const HeldClusters& held) const {
    std::uint32_t n = 0;
    const std::uint32_t allocatable = allocatable_clusters();
    for (std::uint32_t j = 0; j < allocatable; ++j) {
        if (is_free(j, held)) ++n;
    }
    return n;
}

// Marks the clusters of another program's chain as held, as far as the chain can be followed;
// returns its first `listed` clusters (a directory's, for its entries). A chain that leaves the
// card or the image, or whose FAT cannot be read, ends where it can no longer be followed, and
// one that reaches a held cluster ends there: the rest was followed before, from that cluster
// on. A directory still wanting clusters goes on through held ones, but never further than it
// wants, so that a loop cannot hold the walk.
std::vector<std::uint32_t> CardWriter::hold_chain(std::uint32_t first, std::size_t listed,
                                                  HeldClusters& held) const {
    std::vector<std::uint32_t> clusters;
    std::size_t revisits = 0;
    // Each step marks a cluster or revisits one, and both are bounded: the walk never reaches
    // its own bound.
    ChainWalk walk(first, held.size() + listed + 1);
    for (std::uint32_t c = walk.cluster(); c < held.size(); c = walk.cluster()) {
        if (held[c] && (clusters.size() >= listed || ++revisits > listed)) break;
        held[c] = true;
        if (clusters.size() < listed) clusters.push_back(c);
        FatEntry e;
        if (locate_fat_entry(c, e) != nullptr || !walk.follow(e.value, word_number(e))) break;
    }
    return clusters;
}

HeldClusters CardWriter::held_clusters(std::uint32_t left_out) const {
    // Only clusters inside the image can hold anything; the count bounds the walk and its
    // memory whatever the superblock claims.
    HeldClusters held(
        static_cast<std::size_t>(std::min<std::uint64_t>(clusters_in_image(), geo_.alloc_end)),
        false);
    const std::uint32_t d = entries_per_dir_cluster();

    // The root is followed as the change itself follows it: damage there refuses the change.
    struct Directory {
        std::vector<std::uint32_t> clusters;
        std::uint64_t count = 0;
        bool root = false;
    };
    std::vector<Directory> pending(1);
    pending[0].clusters = chain_clusters(geo_.rootdir_cluster);
    pending[0].count = entry_at(pending[0].clusters, 0).length;
    pending[0].root = true;
    for (const std::uint32_t c : pending[0].clusters) {
        if (c < held.size()) held[c] = true;
    }

    // Everything else is followed as far as it goes and never refused: boot loaders installed
    // for several regions share one chain between their folders on purpose, and another
    // program's damaged file is its own affair. Each directory is listed once, and each entry
    // read once, however many directories reach it, so cross-linked folders cost no more than
    // the card holds.
    std::vector<bool> directory_listed(held.size(), false);
    std::vector<bool> entry_read(held.size() * d, false);
    if (geo_.rootdir_cluster < held.size()) directory_listed[geo_.rootdir_cluster] = true;
    while (!pending.empty()) {
        const Directory dir = std::move(pending.back());
        pending.pop_back();
        const std::uint64_t count =
            std::min<std::uint64_t>(dir.count, std::uint64_t{d} * dir.clusters.size());
        for (std::uint32_t e = cf::dot_entries; e < count; ++e) {
            if (dir.root && e == left_out) continue;
            const std::uint32_t c = dir.clusters[e / d];
            if (c < held.size()) {
                const std::size_t key = std::size_t{c} * d + e % d;
                if (entry_read[key]) continue;
                entry_read[key] = true;
            }
            const CardEntry entry = entry_at(dir.clusters, e);
            if ((entry.mode & cf::mode_exists) == 0) continue;
            const std::uint32_t first = entry.cluster;
            const std::uint32_t length = entry.length;
            if ((entry.mode & cf::mode_directory) == 0) {
                if (length != 0) hold_chain(first, 0, held);
                continue;
            }
            if (first >= held.size() || directory_listed[first]) continue;
            directory_listed[first] = true;
            Directory sub;
            sub.count = std::min(length, cf::max_directory_entries);
            sub.clusters =
                hold_chain(first, static_cast<std::size_t>(clusters_for(sub.count, d)), held);
            pending.push_back(std::move(sub));
        }
    }

    // The indirect FAT and FAT clusters, where a damaged superblock puts them inside the
    // allocatable area. They are marked after the chains, so that a chain running through one
    // is still followed beyond it.
    const auto hold_absolute = [this, &held](std::uint64_t a) {
        if (a >= geo_.alloc_offset && a - geo_.alloc_offset < held.size())
            held[static_cast<std::size_t>(a - geo_.alloc_offset)] = true;
    };
    const std::uint32_t epc = geo_.entries_per_cluster;
    const std::uint64_t fat_clusters = (held.size() + epc - 1) / epc;
    for (std::uint64_t f = 0; f < fat_clusters && f / epc < cf::ifc_count; ++f) {
        const std::uint32_t ifc = geo_.ifc_list[static_cast<std::size_t>(f / epc)];
        hold_absolute(ifc);
        std::uint32_t fat_cluster = 0;
        if (word_at(ifc, static_cast<std::uint32_t>(4 * (f % epc)), fat_cluster))
            hold_absolute(fat_cluster);
    }
    return held;
}

std::uint32_t CardWriter::write_new_chain(const Bytes& bytes) {
    return write_new_chain(bytes, held_clusters(no_entry));
}

std::uint32_t CardWriter::write_new_chain(const Bytes& bytes, const HeldClusters& held) {
    const std::uint64_t n = clusters_for(bytes.size(), geo_.cluster_size);
    std::uint32_t first = cf::fat_end;
    std::uint32_t previous = 0;
    Bytes cluster(geo_.cluster_size);
    for (std::uint64_t m = 0; m < n; ++m) {
        // Always the lowest free cluster, searched afresh from 0, so the order is fixed.
        std::uint32_t j = 0;
        const std::uint32_t allocatable = allocatable_clusters();
        while (j < allocatable && !is_free(j, held))
            ++j;
        if (j == allocatable)
            throw Bad(allocatable < usable_clusters_ ? msg::cut_short : msg::card_full);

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
        write_bytes(absolute(j), 0, cluster.data(), cluster.size(), msg::directory_damaged);
        previous = j;
    }
    return first;
}

bool CardWriter::remove_folder(const std::string& name) {
    const std::vector<std::uint32_t> root = chain_clusters(geo_.rootdir_cluster);
    const std::uint32_t d = entries_per_dir_cluster();
    // The root's "." entry holds its entry count; an index past the chain is damage.
    const std::uint32_t count = entry_at(root, 0).length;
    for (std::uint32_t e = cf::dot_entries; e < count; ++e) {
        if (e / d >= root.size()) throw Bad(msg::root_damaged);
        const CardEntry folder = entry_at(root, e);
        if (!cf::is_existing_directory(folder.mode) || folder.name != name) {
            continue;
        }
        // Names in a directory are unique; a second entry of the name would stay listed
        // after the first is gone.
        for (std::uint32_t later = e + 1; later < count && later / d < root.size(); ++later) {
            const CardEntry other = entry_at(root, later);
            if ((other.mode & cf::mode_exists) != 0 && other.name == name) {
                throw Bad(msg::root_damaged);
            }
        }
        const std::uint32_t entries = folder.length;
        if (entries > cf::max_save_folder_entries) throw Bad(msg::folder_damaged);
        const std::uint32_t dir_cluster = folder.cluster;
        const std::vector<std::uint32_t> dir = chain_clusters(dir_cluster);
        std::vector<std::uint32_t> freed = dir;
        for (std::uint32_t i = cf::dot_entries; i < entries; ++i) {
            if (i / d >= dir.size()) throw Bad(msg::folder_damaged);
            const CardEntry file = entry_at(dir, i);
            if ((file.mode & cf::mode_exists) == 0) continue;
            // Only what a save holds is taken off; a folder inside is not ours to judge.
            if ((file.mode & cf::mode_directory) != 0) throw Bad(msg::has_subfolder);
            if (file.length == 0) continue;
            const std::vector<std::uint32_t> chain = chain_clusters(file.cluster);
            freed.insert(freed.end(), chain.begin(), chain.end());
        }
        // Freeing a cluster that something staying on the card holds too would hand that data
        // to the next file written: such a card is refused before anything is freed.
        const HeldClusters held = held_clusters(e);
        for (const std::uint32_t c : freed) {
            if (c < held.size() && held[c]) throw Bad(msg::fat_damaged);
        }
        for (const std::uint32_t c : freed)
            set_fat_entry(c, cf::fat_free);

        // A deleted entry keeps every byte but the "exists" bit, as the PS2 leaves it; the
        // root's count stays, so the slot is reused by the next folder written.
        const std::uint16_t deleted = folder.mode & ~cf::mode_exists;
        const std::uint8_t mode[2] = {static_cast<std::uint8_t>(deleted),
                                      static_cast<std::uint8_t>(deleted >> 8)};
        const std::uint32_t k = (e % d) * static_cast<std::uint32_t>(cf::entry_len);
        write_bytes(absolute(root[e / d]), k + static_cast<std::uint32_t>(cf::entry::mode), mode,
                    sizeof mode, msg::directory_damaged);
        return true;
    }
    return false;
}

void CardWriter::add_folder(const OutSave& save) {
    std::vector<std::uint32_t> root = chain_clusters(geo_.rootdir_cluster);
    const std::uint32_t d = entries_per_dir_cluster();
    const Bytes dot = read_entry(root, 0);
    const ByteView dot_view(dot, msg::cut_short);
    const std::uint32_t count = decode_entry(dot_view).length;
    if (count < cf::dot_entries || count > cf::max_directory_entries) throw Bad(msg::root_damaged);

    // The first free slot takes the folder; without one it goes after the last entry.
    const std::string name = stored_name(save.name);
    std::uint32_t slot = count;
    for (std::uint32_t e = cf::dot_entries; e < count; ++e) {
        if (e / d >= root.size()) throw Bad(msg::root_damaged);
        const CardEntry entry = entry_at(root, e);
        if ((entry.mode & cf::mode_exists) == 0) {
            if (slot == count) slot = e;
            continue;
        }
        if (entry.name == name) throw Bad(msg::already_there(save.name));
    }

    // Count the space before anything is written, so a refusal leaves the card as it was. A
    // cluster counts as free only when nothing on the card holds it, whatever the FAT says;
    // an image that ends before its allocatable area does holds no count to trust.
    if (allocatable_clusters() < usable_clusters_) throw Bad(msg::cut_short);
    const HeldClusters held = held_clusters(no_entry);
    const std::uint32_t folder_entries =
        cf::dot_entries + static_cast<std::uint32_t>(save.files.size());
    const std::uint64_t dir_bytes = std::uint64_t{folder_entries} * cf::entry_len;
    const std::uint64_t growth = slot / d >= root.size() ? 1 : 0;
    const std::uint64_t needed = std::accumulate(
        save.files.begin(), save.files.end(), growth + clusters_for(dir_bytes, geo_.cluster_size),
        [this](std::uint64_t sum, const SaveFile& file) {
            return sum + clusters_for(file.data.size(), geo_.cluster_size);
        });
    const std::uint32_t free = free_cluster_count(held);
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
        const std::uint32_t first = write_new_chain(file.data, held);
        encode_entry(dir, (cf::dot_entries + k) * cf::entry_len,
                     {cf::written_file_mode, static_cast<std::uint32_t>(file.data.size()), t, first,
                      0, t, file.name});
    }
    const std::uint32_t dir_cluster = write_new_chain(dir, held);

    if (slot / d >= root.size()) {
        const std::uint32_t grown = write_new_chain(Bytes(geo_.cluster_size, 0), held);
        set_fat_entry(root.back(), cf::fat_in_use | grown);
        root.push_back(grown);
        if (slot / d >= root.size()) throw Bad(msg::root_damaged);
    }

    Bytes entry(cf::entry_len, 0);
    encode_entry(entry, 0,
                 {cf::written_directory_mode, folder_entries, t, dir_cluster, 0, t, save.name});
    write_entry(root, slot, entry);

    // A folder put into a free slot inside the directory leaves the count as it was.
    if (slot == count) {
        std::uint8_t b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<std::uint8_t>((count + 1) >> (8 * i));
        write_bytes(absolute(root[0]), static_cast<std::uint32_t>(cf::entry::length), b, sizeof b,
                    msg::directory_damaged);
    }
}

CardWriter make_card_writer(Bytes image) {
    CardReader reader(image);
    reader.parse_superblock();
    const CardGeometry geometry = reader.geometry();
    const ByteView sb(image, msg::cut_short);
    const std::uint16_t pages_per_block = sb.u16(cf::sb_pages_per_block);
    const std::uint32_t backup_block1 = sb.u32(cf::sb_backup_block1);
    const std::uint32_t backup_block2 = sb.u32(cf::sb_backup_block2);
    return CardWriter(std::move(image), geometry, pages_per_block, backup_block1, backup_block2);
}

}  // namespace cardferry
