#include "card/card_reader.h"

#include <algorithm>
#include <cstring>

#include "card/card_messages.h"
#include "card/chain_walk.h"
#include "card/file_system_check.h"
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
    page_state_.assign(ecc ? static_cast<std::size_t>(size / raw) : 0, unchecked);
    corrected_pages_.clear();
    // FAT cluster indexes that an allocatable cluster can have, bounded by the indirect list.
    const std::uint64_t fat_count =
        (std::uint64_t{geo_.alloc_end} + geo_.entries_per_cluster - 1) / geo_.entries_per_cluster;
    fat_clusters_.assign(static_cast<std::size_t>(std::min<std::uint64_t>(
                             fat_count, std::uint64_t{cf::ifc_count} * geo_.entries_per_cluster)),
                         {});
}

std::size_t CardReader::page_offset(std::uint64_t absolute, std::uint32_t j) const {
    return geo_.page_offset(absolute * geo_.pages_per_cluster + j, image_.size());
}

const std::uint8_t* CardReader::page_data(std::uint64_t absolute, std::uint32_t j,
                                          PageUse use) const {
    const std::size_t at = page_offset(absolute, j);
    if (!geo_.has_ecc()) return image_.data() + at;
    const std::size_t page = at / geo_.page_stride;
    std::uint8_t& state = page_state_.at(page);
    if (state == unchecked) {
        Bytes data(image_.data() + at, image_.data() + at + geo_.page_len);
        // The image holds whole pages with their spare areas (that is how ECC was told).
        const EccCheck check =
            correct_page(data.data(), geo_.page_len, image_.data() + at + geo_.page_len);
        state = check == EccCheck::clean       ? clean
                : check == EccCheck::corrected ? corrected
                                               : uncorrectable;
        if (state == corrected) corrected_pages_[page] = std::move(data);
    }
    if (state == clean) return image_.data() + at;
    if (state == corrected) return corrected_pages_[page].data();
    if (use == PageUse::file) throw DamagedFileData();
    throw Bad(use == PageUse::fat ? msg::fat_damaged : msg::directory_damaged);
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

std::uint32_t CardReader::fat_entry(std::uint32_t r) const {
    const std::uint32_t epc = geo_.entries_per_cluster;
    const std::uint32_t f = r / epc;
    if (r >= geo_.alloc_end || f / epc >= cf::ifc_count || f >= fat_clusters_.size())
        throw Bad(msg::fat_damaged);
    std::vector<std::uint32_t>& words = fat_clusters_[f];
    if (words.empty()) {
        const std::uint32_t fat_cluster = cluster_word(geo_.ifc_list[f / epc], f % epc);
        std::vector<std::uint32_t> read(epc);
        for (std::uint32_t w = 0; w < epc; ++w)
            read[w] = cluster_word(fat_cluster, w);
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
        if (take > budget_) throw Bad(msg::fat_damaged);
        budget_ -= take;
        append_cluster(std::uint64_t(geo_.alloc_offset) + r, take, use, result);
        if (result.size() == length) break;

        const std::uint32_t entry = fat_entry(r);
        // A free entry or the end mark while bytes are still wanted: the chain is too short.
        // (Where the entry lies only matters to walks that look for loops, which this is not.)
        if (!walk.follow(entry, r)) throw Bad(msg::file_cut_short);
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
std::int64_t modified_time(const CardEntry& e) {
    return ps2_time_to_unix(e.second, e.minute, e.hour, e.day, e.month, e.year);
}
}  // namespace

std::vector<SaveFolder> read_card(ByteSpan image) {
    CardReader reader(image);
    reader.parse_superblock();
    // Every chain is read at most twice, by the file system's check and by what is listed
    // here, but for the root's first entry, which is read three times.
    reader.limit_total_bytes(2 * std::uint64_t{image.size()} + 3 * cf::entry_len);
    const std::uint32_t root = reader.geometry().rootdir_cluster;

    const std::vector<CardEntry> dot = reader.read_directory(root, 1);
    if (dot[0].name != "." || !cf::is_existing_directory(dot[0].mode)) {
        throw Bad(msg::root_damaged);
    }
    // Every chain is walked first, so that a save whose clusters another file shares (or that
    // loops, or runs off the card) is not read as if it were whole.
    const FileSystemCheck check = check_file_system(reader);
    if (check.root != ChainDamage::none) {
        // The root's own chain is damaged: reading it says how, where reading can tell.
        reader.read_directory(root, dot[0].length);
        throw Bad(msg::fat_damaged);
    }
    std::vector<SaveFolder> folders;
    const std::vector<CardEntry> entries = reader.read_directory(root, dot[0].length);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CardEntry& entry = entries[i];
        if (!cf::is_existing_directory(entry.mode) || entry.name == "." || entry.name == "..") {
            continue;
        }
        if (!is_game_folder_name(entry.name)) continue;
        SaveFolder folder;
        folder.name = entry.name;
        folder.saved = modified_time(entry);
        if (i < check.root_entries.size() && check.root_entries[i] != ChainDamage::none) {
            folder.unreadable = chain_damage_message(check.root_entries[i]);
            folders.push_back(std::move(folder));
            continue;
        }
        const std::vector<CardEntry> inside = reader.read_directory(entry.cluster, entry.length);
        // A save holds files only: a folder of its own is what no PS2 save has, as the save
        // files' readers say too.
        bool holds_folder = false;
        for (std::size_t e = cf::dot_entries; e < inside.size(); ++e)
            holds_folder = holds_folder || cf::is_existing_directory(inside[e].mode);
        if (holds_folder) {
            folder.unreadable = msg::holds_folder;
            folders.push_back(std::move(folder));
            continue;
        }
        for (const CardEntry& file : inside) {
            if (!cf::is_existing_file(file.mode) || file.name != folder.name) continue;
            try {
                folder.files.push_back({file.name, reader.read_chain(file.cluster, file.length)});
            } catch (const DamagedFileData& damaged) {
                folder.unreadable = damaged.what();
            }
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
