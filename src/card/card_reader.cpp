#include "card/card_reader.h"

#include <algorithm>
#include <cstring>

#include "card/card_messages.h"
#include "card/chain_walk.h"
#include "card/file_system_check.h"
#include "card/page_ecc.h"
#include "card/ps2_time.h"
#include "game/game_folder_name.h"

namespace cardferry {

namespace cf = card_format;

namespace msg = card_messages;

namespace {

// The superblock's fields, from the first bytes of page 0, validated as far as the reader needs
// them; the page stride is left to the image's form.
CardGeometry superblock_fields(const ByteView& sb) {
    CardGeometry g;
    g.page_len = sb.u16(cf::sb_page_len);
    g.pages_per_cluster = sb.u16(cf::sb_pages_per_cluster);
    g.clusters_per_card = sb.u32(cf::sb_clusters_per_card);
    g.alloc_offset = sb.u32(cf::sb_alloc_offset);
    g.alloc_end = sb.u32(cf::sb_alloc_end);
    g.rootdir_cluster = sb.u32(cf::sb_rootdir_cluster);
    for (std::size_t i = 0; i < cf::ifc_count; ++i)
        g.ifc_list[i] = sb.u32(cf::sb_ifc_list + 4 * i);
    if (g.page_len < cf::min_page_len || g.page_len > cf::max_page_len || g.pages_per_cluster < 1 ||
        g.pages_per_cluster > cf::max_pages_per_cluster) {
        throw Bad(msg::superblock_damaged);
    }
    g.cluster_size = g.page_len * g.pages_per_cluster;
    g.entries_per_cluster = g.cluster_size / 4;
    g.page_stride = g.page_len;
    return g;
}

// Whether every page of the image carries a spare area. An image with ECC holds a whole number
// of (data + spare) pages, at least as many as the card has. One cut short holds fewer, and is
// still told from an image without ECC: it is longer than the card's pages alone would be, and
// its first page is followed by that page's ECC (as general card tools tell the form).
bool has_spare_areas(const CardGeometry& g, ByteSpan image) {
    const std::uint64_t raw = g.page_len + spare_area_len(g.page_len);
    const std::uint64_t pages = std::uint64_t(g.pages_per_cluster) * g.clusters_per_card;
    const std::uint64_t size = image.size();
    if (size % raw == 0 && size / raw >= pages) return true;
    return size > pages * g.page_len && size >= raw &&
           check_page(image.data(), g.page_len, image.data() + g.page_len) !=
               EccCheck::uncorrectable;
}

}  // namespace

void CardReader::parse_superblock() {
    const ByteView sb(image_, msg::cut_short);
    if (sb.size() < cf::superblock_len || !sb.starts_with(cf::magic, cf::magic_len)) {
        throw Bad(msg::not_a_card);
    }
    geo_ = superblock_fields(sb);
    if (has_spare_areas(geo_, image_)) {
        geo_.page_stride =
            static_cast<std::uint32_t>(geo_.page_len + spare_area_len(geo_.page_len));
        // The superblock is read through its ECC as every other page is: a flipped bit in it
        // (in the indirect FAT list, say) is set right before anything is taken from it. A page
        // whose ECC cannot set it right is taken as it stands, as before any ECC was read.
        Bytes page(image_.data(), image_.data() + geo_.page_len);
        if (correct_page(page.data(), geo_.page_len, image_.data() + geo_.page_len) ==
            EccCheck::corrected) {
            CardGeometry corrected = superblock_fields(ByteView(page, msg::cut_short));
            corrected.page_stride = geo_.page_stride;
            if (corrected.page_len == geo_.page_len) geo_ = corrected;
        }
    }
    use_geometry(geo_);
}

void CardReader::use_geometry(const CardGeometry& geometry) {
    geo_ = geometry;
    const bool ecc = geo_.has_ecc();
    page_state_.assign(ecc ? image_.size() / geo_.page_stride : 0, unchecked);
    corrected_pages_.clear();
    // FAT cluster indexes that an allocatable cluster can have, bounded by the indirect list.
    const std::uint64_t fat_count =
        (std::uint64_t{geo_.alloc_end} + geo_.entries_per_cluster - 1) / geo_.entries_per_cluster;
    fat_clusters_.assign(static_cast<std::size_t>(std::min<std::uint64_t>(
                             fat_count, std::uint64_t{cf::ifc_count} * geo_.entries_per_cluster)),
                         {});
}

std::size_t CardReader::page_offset(std::uint64_t absolute, std::uint32_t j) const {
    const std::uint64_t page = absolute * geo_.pages_per_cluster + j;
    // A page past the end of an image as long as its card is no page the card has: the FAT (or
    // the superblock) that named it is damaged. Only a shorter image is cut short.
    if (!geo_.has_page(page, image_.size()) && !geo_.cut_short(image_.size()))
        throw Bad(msg::fat_damaged);
    return geo_.page_offset(page, image_.size());
}

const std::uint8_t* CardReader::page_data(std::uint64_t absolute, std::uint32_t j,
                                          PageUse use) const {
    return page(absolute * geo_.pages_per_cluster + j, use);
}

const std::uint8_t* CardReader::page(std::uint64_t p, PageUse use) const {
    if (!geo_.has_page(p, image_.size()) && !geo_.cut_short(image_.size()))
        throw Bad(msg::fat_damaged);
    const std::size_t at = geo_.page_offset(p, image_.size());
    if (!geo_.has_ecc()) return image_.data() + at;
    const std::size_t index = at / geo_.page_stride;
    std::uint8_t& state = page_state_.at(index);
    if (state == unchecked) {
        // The image holds whole pages with their spare areas (that is how ECC was told).
        const std::uint8_t* data = image_.data() + at;
        const EccCheck check = check_page(data, geo_.page_len, data + geo_.page_len);
        state = check == EccCheck::clean       ? clean
                : check == EccCheck::corrected ? corrected
                                               : uncorrectable;
        if (state == corrected) {
            Bytes fixed(data, data + geo_.page_len);
            correct_page(fixed.data(), geo_.page_len, data + geo_.page_len);
            corrected_pages_[index] = std::move(fixed);
        }
    }
    if (state == clean) return image_.data() + at;
    if (state == corrected) return corrected_pages_[index].data();
    if (use == PageUse::file) throw DamagedFileData();
    throw Bad(use == PageUse::fat ? msg::fat_damaged : msg::directory_damaged);
}

void CardReader::page_written(std::uint64_t p) {
    if (!geo_.has_ecc() || p >= page_state_.size()) return;
    page_state_[static_cast<std::size_t>(p)] = clean;
    corrected_pages_.erase(static_cast<std::size_t>(p));
}

void CardReader::fat_entry_written(std::uint32_t r, std::uint32_t value) {
    const std::uint32_t epc = geo_.entries_per_cluster;
    const std::size_t f = r / epc;
    if (f < fat_clusters_.size() && !fat_clusters_[f].empty()) fat_clusters_[f][r % epc] = value;
}

void CardReader::append_cluster(std::uint64_t absolute, std::size_t count, PageUse use,
                                Bytes& out) const {
    // Every page of the cluster must lie in the image, even those past the bytes wanted.
    page_offset(absolute, geo_.pages_per_cluster - 1);
    for (std::uint32_t j = 0; j < geo_.pages_per_cluster && count > 0; ++j) {
        const std::uint8_t* data = page_data(absolute, j, use);
        const std::size_t take = std::min<std::size_t>(count, geo_.page_len);
        out.insert(out.end(), data, data + take);
        count -= take;
    }
}

std::uint32_t CardReader::cluster_word(std::uint64_t absolute, std::uint32_t word) const {
    // The whole cluster must lie in the image, as when it is read whole: its last page does
    // exactly when all of them do.
    page_offset(absolute, geo_.pages_per_cluster - 1);
    const std::size_t k = std::size_t{word} * 4;
    const std::uint8_t* page =
        page_data(absolute, static_cast<std::uint32_t>(k / geo_.page_len), PageUse::fat);
    return ByteView(page, geo_.page_len, msg::cut_short).u32(k % geo_.page_len);
}

bool CardReader::fat_cluster_of(std::uint32_t r, std::uint32_t& number) const {
    const std::uint32_t epc = geo_.entries_per_cluster;
    const std::uint32_t f = r / epc;
    if (r >= geo_.alloc_end || f / epc >= cf::ifc_count) return false;
    try {
        number = cluster_word(geo_.ifc_list[f / epc], f % epc);
        return true;
    } catch (const Bad&) {
        return false;
    }
}

std::uint32_t CardReader::fat_entry(std::uint32_t r) const {
    const std::uint32_t epc = geo_.entries_per_cluster;
    const std::uint32_t f = r / epc;
    if (r >= geo_.alloc_end || f / epc >= cf::ifc_count || f >= fat_clusters_.size())
        throw Bad(msg::fat_damaged);
    std::vector<std::uint32_t>& words = fat_clusters_[f];
    if (words.empty()) {
        const std::uint32_t fat_cluster = cluster_word(geo_.ifc_list[f / epc], f % epc);
        // The FAT cluster's words page by page: each page checked once, its words decoded.
        page_offset(fat_cluster, geo_.pages_per_cluster - 1);
        std::vector<std::uint32_t> read;
        read.reserve(epc);
        for (std::uint32_t j = 0; j < geo_.pages_per_cluster; ++j) {
            const ByteView page(page_data(fat_cluster, j, PageUse::fat), geo_.page_len,
                                msg::cut_short);
            for (std::size_t k = 0; k + 4 <= geo_.page_len; k += 4)
                read.push_back(page.u32(k));
        }
        words = std::move(read);
    }
    return words[r % epc];
}

Bytes CardReader::read_chain(std::uint32_t first_cluster, std::uint64_t length, PageUse use) {
    if (length > cf::max_chain_bytes) throw Bad(msg::directory_damaged);
    Bytes result;
    // The image bounds what a chain can hold, so a length claimed by damage costs no memory.
    result.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(length, image_.size())));
    // A chain of more clusters than the card can allocate loops.
    ChainWalk walk(first_cluster, std::uint64_t{geo_.alloc_end} + 1);
    while (result.size() < length) {
        const std::uint32_t r = walk.cluster();
        const std::size_t take = static_cast<std::size_t>(
            std::min<std::uint64_t>(length - result.size(), geo_.cluster_size));
        spend(take);
        append_cluster(std::uint64_t(geo_.alloc_offset) + r, take, use, result);
        if (result.size() == length) break;

        const std::uint32_t entry = fat_entry(r);
        // A free entry or the end mark while bytes are still wanted: the chain is too short.
        if (!walk.follow(entry)) throw Bad(msg::file_cut_short);
    }
    return result;
}

void CardReader::spend(std::size_t count) {
    if (count > budget_) throw Bad(msg::fat_damaged);
    budget_ -= count;
}

Bytes CardReader::read_clusters(const std::vector<std::uint32_t>& clusters, std::uint64_t length,
                                PageUse use) {
    if (length > std::uint64_t{clusters.size()} * geo_.cluster_size) throw Bad(msg::cut_short);
    Bytes result;
    result.reserve(static_cast<std::size_t>(length));
    for (const std::uint32_t r : clusters) {
        if (result.size() == length) break;
        const std::size_t take = static_cast<std::size_t>(
            std::min<std::uint64_t>(length - result.size(), geo_.cluster_size));
        spend(take);
        append_cluster(std::uint64_t(geo_.alloc_offset) + r, take, use, result);
    }
    return result;
}

std::vector<CardEntry> CardReader::read_directory(std::uint32_t first_cluster,
                                                  std::uint32_t count) {
    if (count > cf::max_directory_entries) throw Bad(msg::directory_damaged);
    const Bytes bytes =
        read_chain(first_cluster, std::uint64_t(count) * cf::entry_len, PageUse::directory);
    const ByteView dir(bytes, msg::cut_short);
    std::vector<CardEntry> entries;
    entries.reserve(count);
    for (std::uint32_t n = 0; n < count; ++n) {
        const ByteView e = dir.sub(std::uint64_t(n) * cf::entry_len, cf::entry_len);
        entries.push_back(decode_entry(e));
    }
    return entries;
}

namespace {

// The card's file system as the listing and a change judge it: walked, with the root sound.
FileSystemCheck sound_root(CardReader& reader) {
    FileSystemCheck check = check_file_system(reader);
    if (std::string reason = root_damage_reason(check); !reason.empty()) throw Bad(reason);
    return check;
}

}  // namespace

std::vector<SaveFolder> read_card(ByteSpan image) {
    CardReader reader(image);
    reader.parse_superblock();
    // The check reads each directory once, and the listing each main file once: no two chains
    // share a cluster, so together they read no more than the image holds.
    reader.limit_total_bytes(std::uint64_t{image.size()} + cf::entry_len);
    // Every chain is walked first, so that a save whose clusters another file shares (or that
    // loops, or runs off the card) is not read as if it were whole.
    const FileSystemCheck check = sound_root(reader);
    std::vector<SaveFolder> folders;
    for (const std::size_t n : check.root().children) {
        const CardNode& node = check.nodes[n];
        if (!node.directory || node.name == "." || node.name == "..") continue;
        if (!is_game_folder_name(node.name)) continue;
        SaveFolder folder;
        folder.name = node.name;
        folder.saved = node.modified;
        // A save holds files only: a folder of its own is what no PS2 save has, as the save
        // files' readers say too (and the delete, which leaves such a folder as it is).
        const bool holds_folder =
            std::any_of(node.children.begin(), node.children.end(),
                        [&check](std::size_t c) { return check.nodes[c].directory; });
        std::string damage = holds_folder ? msg::holds_folder : save_damage_reason(check, n);
        if (!damage.empty()) {
            folder.unreadable = std::move(damage);
            folders.push_back(std::move(folder));
            continue;
        }
        for (const std::size_t c : node.children) {
            const CardNode& file = check.nodes[c];
            if (file.name != folder.name) continue;
            try {
                folder.files.push_back(
                    {file.name, reader.read_clusters(file.clusters, file.length)});
            } catch (const DamagedFileData& damaged) {
                folder.unreadable = damaged.what();
            }
            if (const std::int64_t t = file.modified; t != 0) folder.saved = t;
        }
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::optional<SaveFolder> read_card_folder(ByteSpan image, const std::string& name) {
    CardReader reader(image);
    reader.parse_superblock();
    reader.limit_total_bytes(2 * std::uint64_t{image.size()} + cf::entry_len);
    return read_card_folder(image, sound_root(reader), name);
}

std::optional<SaveFolder> read_card_folder(ByteSpan image, const FileSystemCheck& check,
                                           const std::string& name) {
    if (!root_damage_reason(check).empty()) return std::nullopt;
    CardReader reader(image);
    reader.parse_superblock();
    reader.limit_total_bytes(2 * std::uint64_t{image.size()});
    for (const std::size_t n : check.root().children) {
        const CardNode& node = check.nodes[n];
        if (!node.directory || node.name != name) continue;
        // A folder that is damaged holds nothing to compare.
        if (check.damage_in(n) != CardNode::none) return std::nullopt;
        SaveFolder folder;
        folder.name = node.name;
        folder.saved = node.modified;
        for (const std::size_t c : node.children) {
            const CardNode& file = check.nodes[c];
            if (file.directory) {
                folder.files.push_back({file.name + "/", {}});
            } else {
                folder.files.push_back(
                    {file.name, reader.read_clusters(file.clusters, file.length)});
            }
        }
        return folder;
    }
    return std::nullopt;
}

std::optional<std::int64_t> game_save_time(const FileSystemCheck& check, const std::string& name) {
    if (check.nodes.empty() || !is_game_folder_name(name) || !root_damage_reason(check).empty())
        return std::nullopt;
    for (const std::size_t n : check.root().children) {
        const CardNode& node = check.nodes[n];
        if (!node.directory || node.name != name) continue;
        std::int64_t saved = node.modified;
        for (const std::size_t c : node.children) {
            const CardNode& file = check.nodes[c];
            if (!file.directory && file.name == name && file.modified != 0) saved = file.modified;
        }
        return saved;
    }
    return std::nullopt;
}

}  // namespace cardferry
