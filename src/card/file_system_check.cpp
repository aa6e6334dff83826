#include "card/file_system_check.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "card/card_format.h"
#include "card/card_messages.h"
#include "card/chain_walk.h"
#include "card/ps2_time.h"

namespace cardferry {

namespace cf = card_format;
namespace msg = card_messages;

namespace {

// The owner of a FAT or indirect FAT cluster that a damaged superblock puts inside the
// allocatable area: no chain, but nothing may be written there.
constexpr std::uint32_t fat_owner = 0xFFFFFFFF;

std::uint64_t clusters_for(std::uint64_t bytes, std::uint32_t cluster_size) {
    return (bytes + cluster_size - 1) / cluster_size;
}

std::uint64_t content_bytes(const CardNode& node) {
    return node.directory ? std::uint64_t{node.length} * cf::entry_len : node.length;
}

// FNV-1a over an entry's bytes: enough to tell that an entry was rewritten.
std::uint64_t digest(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < count; ++i) {
        h ^= bytes[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

bool holds_a_chain(const CardNode& node) {
    return node.directory || node.length != 0;
}

// An entry that exists is a directory or a file, never both or neither. One that does not
// exist was deleted (a console clears only its "exists" bit, so it is still one or the other) or
// never written (all zero); anything else is no entry at all, as directory bytes overwritten by
// other data read.
bool in_use(std::uint16_t mode) {
    return cf::is_existing_directory(mode) || cf::is_existing_file(mode);
}
bool cleanly_free(std::uint16_t mode) {
    const std::uint16_t type = mode & (cf::mode_directory | cf::mode_file);
    return (mode & cf::mode_exists) == 0 &&
           (type == cf::mode_directory || type == cf::mode_file || mode == 0);
}

// A boot loader installed for several regions keeps one copy of a file for the folders of all
// of them: BAEXEC-SYSTEM, BEEXEC-SYSTEM and BIEXEC-SYSTEM name the same chain. Such folders are
// of one kind: named alike but for the region's letter, each in the root.
bool region_folders(const CardNode& a, const CardNode& b) {
    if (a.name.size() != b.name.size() || a.name.size() < 2 || a.name[0] != 'B' ||
        b.name[0] != 'B' || a.name == b.name)
        return false;
    return a.name.compare(2, std::string::npos, b.name, 2, std::string::npos) == 0;
}

class Checker {
  public:
    Checker(CardReader& reader, CheckDepth depth)
        : reader_(reader), geo_(reader.geometry()), depth_(depth) {
        out_.geometry = geo_;
        image_clusters_ = geo_.clusters_in_image(reader.image_size());
        out_.owner.assign(static_cast<std::size_t>(image_clusters_), 0);
    }

    FileSystemCheck run() {
        walk_root();
        std::deque<std::size_t> listing{0};
        while (!listing.empty()) {
            const std::size_t d = listing.front();
            listing.pop_front();
            list(d, listing);
        }
        // Whose clusters a directory runs on into is known once every chain is walked.
        for (const auto& [n, next] : runs_into_) {
            CardNode& node = out_.nodes[n];
            const std::uint32_t owner = out_.owner[next];
            node.other = owner == 0 || owner == fat_owner ? CardNode::none : owner - 1;
            if (node.other == n) node.damage = ChainDamage::loops;
        }
        hold_fat_clusters();
        if (depth_ == CheckDepth::change) find_lost();
        return std::move(out_);
    }

  private:
    bool in_image(std::uint32_t c) const { return c < image_clusters_; }

    void damage(std::size_t n, ChainDamage what, std::size_t other = CardNode::none) {
        CardNode& node = out_.nodes[n];
        if (node.damage != ChainDamage::none) return;
        node.damage = what;
        node.other = other;
    }

    void walk_root() {
        CardNode root;
        root.directory = true;
        root.first = geo_.rootdir_cluster;
        if (root.first >= geo_.alloc_end || !in_image(root.first)) {
            // Within the area but past the end of an image cut short, the root is simply not
            // there; anywhere else the superblock sends it off the card.
            if (root.first < geo_.alloc_end && geo_.cut_short(reader_.image_size()))
                throw Bad(msg::cut_short);
            out_.nodes.push_back(root);
            return damage(0, ChainDamage::off_the_card);
        }
        const Bytes first = reader_.read_clusters({root.first}, cf::entry_len, PageUse::directory);
        const CardEntry dot = decode_entry(ByteView(first, msg::cut_short));
        if (dot.name != "." || !cf::is_existing_directory(dot.mode) ||
            dot.length < cf::dot_entries || dot.length > cf::max_directory_entries) {
            throw Bad(msg::root_damaged);
        }
        root.length = dot.length;
        if (depth_ == CheckDepth::change) root.entry_sum = digest(first.data(), first.size());
        out_.nodes.push_back(std::move(root));
        walk(0);
    }

    // Follows the chain of node n as far as its length needs, each cluster given to it alone.
    void walk(std::size_t n) {
        const std::uint64_t wanted = clusters_for(content_bytes(out_.nodes[n]), geo_.cluster_size);
        if (wanted == 0) return;
        if (share_as_region_file(n)) return;
        const std::uint32_t id = static_cast<std::uint32_t>(n + 1);
        std::uint32_t c = out_.nodes[n].first;
        for (std::uint64_t k = 0;; ++k) {
            if (c >= geo_.alloc_end) return damage(n, ChainDamage::off_the_card);
            if (!in_image(c)) {
                if (geo_.cut_short(reader_.image_size())) throw Bad(msg::cut_short);
                return damage(n, ChainDamage::off_the_card);
            }
            // Past a cluster shared with another chain the walk goes on, so that the clusters
            // of its own further on are not taken for lost; without a loop it meets no cluster
            // twice, so more steps than the image's clusters are a loop through the other's.
            if (k > image_clusters_) return damage(n, ChainDamage::loops);
            const std::uint32_t owner = out_.owner[c];
            if (owner == id) return damage(n, ChainDamage::loops);
            if (owner != 0) {
                damage(owner - 1, ChainDamage::shared, n);
                damage(n, ChainDamage::shared, owner - 1);
            } else {
                out_.owner[c] = id;
            }
            out_.nodes[n].clusters.push_back(c);
            const std::uint32_t entry = reader_.fat_entry(c);
            if ((entry & cf::fat_in_use) == 0) return damage(n, ChainDamage::through_free);
            if (k + 1 == wanted) break;
            if (entry == cf::fat_end) return damage(n, ChainDamage::short_chain);
            c = entry & ~cf::fat_in_use;
        }
        if (out_.nodes[n].directory) look_past_the_end(n);
    }

    // A directory grows past its last cluster: one whose chain goes on there into clusters the
    // FAT marks in use would hand them to the directory's next entries.
    void look_past_the_end(std::size_t n) {
        if (out_.nodes[n].damage != ChainDamage::none) return;
        const std::uint32_t entry = reader_.fat_entry(out_.nodes[n].clusters.back());
        if (!ChainWalk::is_link(entry)) return;
        const std::uint32_t next = entry & ~cf::fat_in_use;
        if (next >= geo_.alloc_end || !in_image(next)) return;
        if ((reader_.fat_entry(next) & cf::fat_in_use) == 0) return;
        damage(n, ChainDamage::runs_on);
        runs_into_[n] = next;
    }

    bool share_as_region_file(std::size_t n) {
        const CardNode& node = out_.nodes[n];
        if (node.directory || node.first >= geo_.alloc_end || !in_image(node.first)) return false;
        const std::uint32_t owner = out_.owner[node.first];
        if (owner == 0 || owner == fat_owner) return false;
        const std::size_t head = owner - 1;
        const CardNode& other = out_.nodes[head];
        if (other.directory || other.first != node.first || other.name != node.name ||
            other.length != node.length || other.alias_of != CardNode::none)
            return false;
        const CardNode& folder = out_.nodes[node.parent];
        const CardNode& other_folder = out_.nodes[other.parent];
        if (folder.parent != 0 || other_folder.parent != 0 || node.parent == 0 ||
            other.parent == 0 || !region_folders(folder, other_folder))
            return false;
        CardNode& alias = out_.nodes[n];
        alias.alias_of = head;
        alias.clusters = other.clusters;
        return true;
    }

    // Reads the entries of directory d and walks what they hold.
    void list(std::size_t d, std::deque<std::size_t>& listing) {
        const CardNode& dir = out_.nodes[d];
        const std::uint64_t bytes = content_bytes(dir);
        // A chain that could not be followed to its end, or that shares a cluster with another,
        // holds no entries to trust.
        if (dir.clusters.size() < clusters_for(bytes, geo_.cluster_size) ||
            (dir.damage != ChainDamage::none && dir.damage != ChainDamage::runs_on))
            return;
        Bytes entries;
        try {
            entries = reader_.read_clusters(dir.clusters, bytes, PageUse::directory);
        } catch (const Bad&) {
            // Another program's folder that cannot be read is its own damage; the root's is
            // the card's.
            if (d == 0) throw;
            return damage(d, ChainDamage::unreadable);
        }
        const ByteView view(entries, msg::cut_short);
        const std::uint32_t count = dir.length;
        for (std::uint32_t i = cf::dot_entries; i < count; ++i) {
            const ByteView e = view.sub(std::uint64_t{i} * cf::entry_len, cf::entry_len);
            const CardEntry entry = decode_entry(e);
            if (!in_use(entry.mode)) {
                if (!cleanly_free(entry.mode)) damage(d, ChainDamage::bad_entry);
                continue;
            }
            CardNode node;
            node.name = entry.name;
            node.parent = d;
            node.index = i;
            node.directory = cf::is_existing_directory(entry.mode);
            node.first = entry.cluster;
            node.length =
                node.directory ? std::min(entry.length, cf::max_directory_entries) : entry.length;
            // Only a change holds the card before against the card after.
            if (depth_ == CheckDepth::change) node.entry_sum = digest(e.data(), cf::entry_len);
            node.modified = ps2_time_to_unix(entry.second, entry.minute, entry.hour, entry.day,
                                             entry.month, entry.year);
            const std::size_t n = out_.nodes.size();
            out_.nodes.push_back(std::move(node));
            out_.nodes[d].children.push_back(n);
            if (!holds_a_chain(out_.nodes[n])) continue;
            walk(n);
            if (out_.nodes[n].directory && out_.nodes[n].length > cf::dot_entries)
                listing.push_back(n);
        }
    }

    // The indirect FAT and FAT clusters, where a damaged superblock puts them inside the
    // allocatable area, are marked after the chains, so that a chain through one is still seen.
    void hold_fat_clusters() {
        const auto hold = [this](std::uint64_t absolute) {
            if (absolute < geo_.alloc_offset) return;
            const std::uint64_t r = absolute - geo_.alloc_offset;
            if (r < out_.owner.size() && out_.owner[static_cast<std::size_t>(r)] == 0)
                out_.owner[static_cast<std::size_t>(r)] = fat_owner;
        };
        const std::uint32_t epc = geo_.entries_per_cluster;
        const std::uint64_t fat_clusters = (std::uint64_t{geo_.alloc_end} + epc - 1) / epc;
        for (std::uint64_t f = 0; f < fat_clusters && f / epc < cf::ifc_count; ++f) {
            hold(geo_.ifc_list[static_cast<std::size_t>(f / epc)]);
            std::uint32_t fat_cluster = 0;
            if (reader_.fat_cluster_of(static_cast<std::uint32_t>(f * epc), fat_cluster))
                hold(fat_cluster);
        }
    }

    // Every cluster the FAT marks in use that no chain holds, and whether every FAT page reads.
    void find_lost() {
        const std::uint32_t epc = geo_.entries_per_cluster;
        for (std::uint32_t r = 0; r < image_clusters_; ++r) {
            std::uint32_t entry = 0;
            try {
                entry = reader_.fat_entry(r);
            } catch (const Bad&) {
                out_.fat_unreadable = true;
                r = (r / epc + 1) * epc - 1;  // the rest of that FAT cluster's entries too
                continue;
            }
            if ((entry & cf::fat_in_use) != 0 && out_.owner[r] == 0) out_.lost.push_back(r);
        }
    }

    CardReader& reader_;
    const CardGeometry& geo_;
    CheckDepth depth_;
    std::uint64_t image_clusters_ = 0;
    FileSystemCheck out_;
    // Where a directory that runs on past its end goes next, by node.
    std::unordered_map<std::size_t, std::uint32_t> runs_into_;
};

enum class Subject { its, root, named };

std::string damage_words(const FileSystemCheck& check, std::size_t n, Subject subject) {
    const CardNode& node = check.nodes[n];
    const std::string clusters = subject == Subject::its    ? "its clusters"
                                 : subject == Subject::root ? "the root directory's clusters"
                                                            : "the clusters of " + check.path(n);
    const std::string who = subject == Subject::its    ? "its folder"
                            : subject == Subject::root ? "the root directory"
                                                       : check.path(n);
    constexpr const char* damaged = ": the card is damaged";
    switch (node.damage) {
        case ChainDamage::none:
            return {};
        case ChainDamage::shared:
            return clusters + " are shared with " + check.path(node.other) + damaged;
        case ChainDamage::loops:
            return clusters + " run in a loop" + damaged;
        case ChainDamage::off_the_card:
            return clusters + " run off the card" + damaged;
        case ChainDamage::through_free:
            return clusters + " run through free space" + damaged;
        case ChainDamage::short_chain:
            if (subject == Subject::its)
                return clusters +
                       (node.directory ? " end before its folder does"
                                       : " end before its file does") +
                       damaged;
            return clusters + " end before it does" + damaged;
        case ChainDamage::runs_on:
            if (node.other != CardNode::none)
                return clusters + " run into " + check.path(node.other) + damaged;
            return clusters + " run on past its end" + damaged;
        case ChainDamage::bad_entry:
            return who + " holds an entry that is neither in use nor free" + damaged;
        case ChainDamage::unreadable:
            return (subject == Subject::its ? "its folder on the card" : who) +
                   " is damaged and cannot be corrected";
    }
    return {};
}

// The root's entry that node n lies in (its own, for an entry of the root).
std::uint32_t top_entry(const FileSystemCheck& check, std::size_t n) {
    while (n != 0 && check.nodes[n].parent != 0)
        n = check.nodes[n].parent;
    return check.nodes[n].index;
}

bool is_touched(const FileSystemCheck& check, std::size_t n,
                const std::vector<std::uint32_t>& touched) {
    return std::find(touched.begin(), touched.end(), top_entry(check, n)) != touched.end();
}

// A node's place by entry indexes from the root, which a change leaves where they were.
std::string node_key(const FileSystemCheck& check, std::size_t n) {
    std::vector<std::uint32_t> indexes;
    for (; n != 0; n = check.nodes[n].parent)
        indexes.push_back(check.nodes[n].index);
    std::string key;
    for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
        key.append(std::to_string(*i)).append("/");
    return key;
}

bool same_pages(const CardGeometry& g, ByteSpan a, ByteSpan b, std::uint32_t cluster) {
    const std::uint64_t first = (std::uint64_t{g.alloc_offset} + cluster) * g.pages_per_cluster;
    const std::uint64_t start = first * g.page_stride;
    const std::uint64_t len = std::uint64_t{g.pages_per_cluster} * g.page_stride;
    if (start + len > a.size() || start + len > b.size()) return false;
    return std::memcmp(a.data() + start, b.data() + start, static_cast<std::size_t>(len)) == 0;
}

}  // namespace

std::string FileSystemCheck::path(std::size_t node) const {
    if (node == 0) return "the root directory";
    std::vector<const std::string*> names;
    for (std::size_t n = node; n != 0; n = nodes[n].parent)
        names.push_back(&nodes[n].name);
    std::string p;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!p.empty()) p += '/';
        p += **name;
    }
    return p;
}

std::size_t FileSystemCheck::damage_in(std::size_t node) const {
    std::vector<std::size_t> pending{node};
    while (!pending.empty()) {
        const std::size_t n = pending.back();
        pending.pop_back();
        const CardNode& at = nodes[n];
        if (at.damage != ChainDamage::none) return n;
        if (at.alias_of != CardNode::none && nodes[at.alias_of].damage != ChainDamage::none)
            return at.alias_of;
        // In directory order: the first entry is looked at first.
        for (auto c = at.children.rbegin(); c != at.children.rend(); ++c)
            pending.push_back(*c);
    }
    return CardNode::none;
}

std::size_t FileSystemCheck::root_entry(std::uint32_t index) const {
    for (const std::size_t c : root().children) {
        if (nodes[c].index == index) return c;
    }
    return CardNode::none;
}

bool FileSystemCheck::is_lost(std::uint32_t cluster) const {
    return std::binary_search(lost.begin(), lost.end(), cluster);
}

FileSystemCheck check_file_system(CardReader& reader, CheckDepth depth) {
    return Checker(reader, depth).run();
}

std::string root_damage_reason(const FileSystemCheck& check) {
    if (check.nodes.empty()) return {};
    return damage_words(check, 0, Subject::root);
}

std::string save_damage_reason(const FileSystemCheck& check, std::size_t folder) {
    const std::size_t n = check.damage_in(folder);
    return n == CardNode::none ? std::string() : damage_words(check, n, Subject::its);
}

std::string allocation_refusal(const FileSystemCheck& check) {
    if (check.fat_unreadable) return msg::fat_damaged;
    for (std::size_t n = 0; n < check.nodes.size(); ++n) {
        if (check.nodes[n].damage == ChainDamage::through_free)
            return damage_words(check, n, n == 0 ? Subject::root : Subject::named);
    }
    return {};
}

std::string left_damaged_sentence(const FileSystemCheck& check,
                                  const std::vector<std::uint32_t>& touched) {
    std::vector<std::string> names;
    for (std::size_t n = 1; n < check.nodes.size(); ++n) {
        if (check.nodes[n].damage == ChainDamage::none || is_touched(check, n, touched)) continue;
        std::string name = check.path(n);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    std::string sentence;
    if (!names.empty()) {
        // Three names at the most; a card with more says how many others.
        constexpr std::size_t shown = 3;
        const std::size_t listed = names.size() > shown ? shown - 1 : names.size();
        for (std::size_t i = 0; i < listed; ++i) {
            if (i > 0) sentence += i + 1 == listed && names.size() <= shown ? " and " : ", ";
            sentence += names[i];
        }
        if (names.size() > shown)
            sentence += " and " + std::to_string(names.size() - listed) + " other files";
        sentence += names.size() == 1 ? " on this card is damaged and was left as it was."
                                      : " on this card are damaged and were left as they were.";
    }
    const auto add = [&sentence](const std::string& more) {
        if (!sentence.empty()) sentence += " ";
        sentence += more;
    };
    if (check.fat_unreadable)
        add("A page of the card's FAT cannot be read and was left as it was.");
    if (!check.lost.empty()) {
        const std::uint64_t kb =
            std::uint64_t{check.lost.size()} * check.geometry.cluster_size / 1024;
        add(std::to_string(kb) +
            (kb == 1 ? " KB on this card is held by no file and was left as it was."
                     : " KB on this card are held by no file and were left as they were."));
    }
    return sentence;
}

bool untouched_as_they_were(const FileSystemCheck& before, ByteSpan before_image,
                            const FileSystemCheck& after, ByteSpan after_image,
                            const std::vector<std::uint32_t>& touched) {
    if (after.nodes.empty() || after.root().damage != ChainDamage::none) return false;
    if (after.fat_unreadable && !before.fat_unreadable) return false;
    // The root keeps its clusters; where it grew, it grew into a cluster that was free.
    const std::vector<std::uint32_t>& root_then = before.root().clusters;
    const std::vector<std::uint32_t>& root_now = after.root().clusters;
    if (root_now.size() < root_then.size() ||
        !std::equal(root_then.begin(), root_then.end(), root_now.begin()))
        return false;
    for (std::size_t i = root_then.size(); i < root_now.size(); ++i) {
        const std::uint32_t c = root_now[i];
        if (c >= before.owner.size() || before.owner[c] != 0 || before.is_lost(c)) return false;
    }
    std::unordered_map<std::string, std::size_t> was;
    std::size_t untouched_before = 0;
    for (std::size_t n = 1; n < before.nodes.size(); ++n) {
        if (is_touched(before, n, touched)) continue;
        was.emplace(node_key(before, n), n);
        ++untouched_before;
    }
    std::size_t untouched_after = 0;
    for (std::size_t n = 1; n < after.nodes.size(); ++n) {
        const CardNode& now = after.nodes[n];
        if (is_touched(after, n, touched)) {
            // What the change wrote is sound, on clusters that were free or its own.
            if (now.damage != ChainDamage::none) return false;
            for (const std::uint32_t c : now.clusters) {
                const std::uint32_t owner = c < before.owner.size() ? before.owner[c] : fat_owner;
                if (owner == fat_owner) return false;
                if (owner == 0 ? before.is_lost(c) : !is_touched(before, owner - 1, touched))
                    return false;
            }
            continue;
        }
        ++untouched_after;
        const auto it = was.find(node_key(after, n));
        if (it == was.end()) return false;
        const CardNode& then = before.nodes[it->second];
        if (now.name != then.name || now.directory != then.directory || now.first != then.first ||
            now.length != then.length || now.entry_sum != then.entry_sum ||
            now.clusters != then.clusters || now.damage != then.damage)
            return false;
        if ((now.other == CardNode::none) != (then.other == CardNode::none) ||
            (now.other != CardNode::none &&
             node_key(after, now.other) != node_key(before, then.other)))
            return false;
        for (const std::uint32_t c : now.clusters) {
            if (!same_pages(before.geometry, before_image, after_image, c)) return false;
        }
    }
    if (untouched_after != untouched_before) return false;
    return std::includes(before.lost.begin(), before.lost.end(), after.lost.begin(),
                         after.lost.end());
}

}  // namespace cardferry
