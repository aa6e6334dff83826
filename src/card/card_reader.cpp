#include "card/card_reader.h"

#include <algorithm>
#include <cstring>

#include "card/card_messages.h"
#include "card/chain_walk.h"
#include "card/game_folder_name.h"
#include "card/page_ecc.h"
#include "card/ps2_time.h"

namespace cardferry {

namespace cf = card_format;

namespace msg = card_messages;

void CardReader::parse_superblock() {
    const ByteView sb(image_, msg::cut_short);
    if (sb.size() < cf::superblock_len || !sb.starts_with(cf::magic, cf::magic_len)) {
        throw Bad(msg::not_a_card);
    }
    geo_.page_len = sb.u16(cf::sb_page_len);
    geo_.pages_per_cluster = sb.u16(cf::sb_pages_per_cluster);
    const std::uint32_t clusters_per_card = sb.u32(cf::sb_clusters_per_card);
    geo_.alloc_offset = sb.u32(cf::sb_alloc_offset);
    geo_.alloc_end = sb.u32(cf::sb_alloc_end);
    geo_.rootdir_cluster = sb.u32(cf::sb_rootdir_cluster);
    for (std::size_t i = 0; i < cf::ifc_count; ++i)
        geo_.ifc_list[i] = sb.u32(cf::sb_ifc_list + 4 * i);

    if (geo_.page_len < cf::min_page_len || geo_.page_len > cf::max_page_len ||
        geo_.pages_per_cluster < 1 || geo_.pages_per_cluster > cf::max_pages_per_cluster) {
        throw Bad(msg::superblock_damaged);
    }
    geo_.cluster_size = geo_.page_len * geo_.pages_per_cluster;
    geo_.entries_per_cluster = geo_.cluster_size / 4;

    // The file size tells whether every page carries a spare area: an image with ECC holds a
    // whole number of (data + spare) pages, at least as many as the card has.
    const std::uint64_t raw = geo_.page_len + spare_area_len(geo_.page_len);
    const std::uint64_t size = image_.size();
    const bool ecc =
        size % raw == 0 && size / raw >= std::uint64_t(geo_.pages_per_cluster) * clusters_per_card;
    geo_.page_stride = ecc ? static_cast<std::uint32_t>(raw) : geo_.page_len;
}

std::size_t CardReader::page_offset(std::uint64_t absolute, std::uint32_t j) const {
    return geo_.page_offset(absolute * geo_.pages_per_cluster + j, image_.size());
}

void CardReader::append_cluster(std::uint64_t absolute, std::size_t count, Bytes& out) const {
    // Every page of the cluster must lie in the image, even those past the bytes wanted.
    for (std::uint32_t j = 0; j < geo_.pages_per_cluster; ++j) {
        const std::size_t at = page_offset(absolute, j);
        const std::size_t take = std::min<std::size_t>(count, geo_.page_len);
        out.insert(out.end(), image_.data() + at, image_.data() + at + take);
        count -= take;
    }
}

std::uint32_t CardReader::cluster_word(std::uint64_t absolute, std::uint32_t word) const {
    // The whole cluster must lie in the image, as when it is read whole: its last page does
    // exactly when all of them do.
    page_offset(absolute, geo_.pages_per_cluster - 1);
    const std::size_t k = std::size_t{word} * 4;
    const std::size_t at = page_offset(absolute, static_cast<std::uint32_t>(k / geo_.page_len));
    return ByteView(image_, msg::cut_short).u32(at + k % geo_.page_len);
}

Bytes CardReader::read_chain(std::uint32_t first_cluster, std::uint64_t length) {
    if (length > cf::max_chain_bytes) throw Bad(msg::directory_damaged);
    Bytes result;
    // The image bounds what a chain can hold, so a length claimed by damage costs no memory.
    result.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(length, image_.size())));
    // A chain of more clusters than the card can allocate loops.
    ChainWalk walk(first_cluster, std::uint64_t{geo_.alloc_end} + 1);
    const std::uint32_t epc = geo_.entries_per_cluster;
    while (result.size() < length) {
        const std::uint32_t r = walk.cluster();
        const std::size_t take = static_cast<std::size_t>(
            std::min<std::uint64_t>(length - result.size(), geo_.cluster_size));
        if (take > budget_) throw Bad(msg::fat_damaged);
        budget_ -= take;
        append_cluster(std::uint64_t(geo_.alloc_offset) + r, take, result);
        if (result.size() == length) break;

        const std::uint32_t indirect = r / epc / epc;
        if (r >= geo_.alloc_end || indirect >= cf::ifc_count) throw Bad(msg::fat_damaged);
        const std::uint32_t fat_cluster = cluster_word(geo_.ifc_list[indirect], (r / epc) % epc);
        const std::uint32_t entry = cluster_word(fat_cluster, r % epc);
        // A free entry or the end mark while bytes are still wanted: the chain is too short.
        if (!walk.follow(entry, std::uint64_t{fat_cluster} * epc + r % epc))
            throw Bad(msg::file_cut_short);
    }
    return result;
}

std::vector<CardEntry> CardReader::read_directory(std::uint32_t first_cluster,
                                                  std::uint32_t count) {
    if (count > cf::max_directory_entries) throw Bad(msg::directory_damaged);
    const Bytes bytes = read_chain(first_cluster, std::uint64_t(count) * cf::entry_len);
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
std::int64_t modified_time(const CardEntry& e) {
    return ps2_time_to_unix(e.second, e.minute, e.hour, e.day, e.month, e.year);
}
}  // namespace

std::vector<SaveFolder> read_card(ByteSpan image) {
    CardReader reader(image);
    reader.parse_superblock();
    // Every chain read below is read once, but for the root's first entry, which is read
    // twice.
    reader.limit_total_bytes(std::uint64_t{image.size()} + cf::entry_len);
    const std::uint32_t root = reader.geometry().rootdir_cluster;

    const std::vector<CardEntry> dot = reader.read_directory(root, 1);
    if (dot[0].name != "." || !cf::is_existing_directory(dot[0].mode)) {
        throw Bad(msg::root_damaged);
    }
    std::vector<SaveFolder> folders;
    for (const CardEntry& entry : reader.read_directory(root, dot[0].length)) {
        if (!cf::is_existing_directory(entry.mode) || entry.name == "." || entry.name == "..") {
            continue;
        }
        if (!is_game_folder_name(entry.name)) continue;
        SaveFolder folder;
        folder.name = entry.name;
        folder.saved = modified_time(entry);
        for (const CardEntry& file : reader.read_directory(entry.cluster, entry.length)) {
            if (!cf::is_existing_file(file.mode) || file.name != folder.name) continue;
            folder.files.push_back({file.name, reader.read_chain(file.cluster, file.length)});
            if (const std::int64_t t = modified_time(file); t != 0) folder.saved = t;
        }
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::optional<SaveFolder> read_card_folder(ByteSpan image, const std::string& name) {
    CardReader reader(image);
    reader.parse_superblock();
    reader.limit_total_bytes(std::uint64_t{image.size()} + cf::entry_len);
    const std::uint32_t root = reader.geometry().rootdir_cluster;
    const std::vector<CardEntry> dot = reader.read_directory(root, 1);
    if (dot[0].name != "." || !cf::is_existing_directory(dot[0].mode)) {
        throw Bad(msg::root_damaged);
    }
    for (const CardEntry& entry : reader.read_directory(root, dot[0].length)) {
        if (!cf::is_existing_directory(entry.mode) || entry.name != name) continue;
        SaveFolder folder;
        folder.name = entry.name;
        folder.saved = modified_time(entry);
        for (const CardEntry& file : reader.read_directory(entry.cluster, entry.length)) {
            if (file.name == "." || file.name == "..") continue;
            if (cf::is_existing_directory(file.mode)) {
                folder.files.push_back({file.name + "/", {}});
            } else if (cf::is_existing_file(file.mode)) {
                folder.files.push_back({file.name, reader.read_chain(file.cluster, file.length)});
            }
        }
        return folder;
    }
    return std::nullopt;
}

}  // namespace cardferry
