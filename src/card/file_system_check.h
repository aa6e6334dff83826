#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "card/card_reader.h"

namespace cardferry {

// How a directory or file on a card can be damaged, as a console's file system check finds it.
enum class ChainDamage {
    none,
    shared,        // a cluster of it lies in another chain too
    loops,         // its chain comes back to a cluster of its own
    off_the_card,  // its chain leaves the allocatable area
    through_free,  // its chain runs through a cluster that the FAT marks free
    short_chain,   // its chain ends before its file or directory does
    runs_on,       // a directory whose chain goes on past its end into clusters in use
    bad_entry,     // a directory holding an entry that is neither in use nor cleanly free
    unreadable,    // a directory whose pages its ECC cannot set right
};

// One directory or file reachable from the root, as the check walked it.
struct CardNode {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::string name;         // as in its entry; empty for the root
    std::size_t parent = 0;   // the node of its directory (the root's is the root)
    std::uint32_t index = 0;  // its entry's place in that directory
    bool directory = false;
    std::uint32_t first = 0;      // its first cluster, relative
    std::uint32_t length = 0;     // a file's bytes, a directory's entries
    std::uint64_t entry_sum = 0;  // a digest of its 512-byte entry as read (before a change)
    std::int64_t modified = 0;    // its entry's modified time, Unix seconds; 0 when invalid
    // The clusters its length needs, in order, as far as the chain could be followed.
    std::vector<std::uint32_t> clusters;
    ChainDamage damage = ChainDamage::none;
    std::size_t other = none;  // the node it shares clusters with, or runs into
    // A file listed by more than one of a boot card's region folders is one file: the node
    // first walked, whose chain this one is.
    std::size_t alias_of = none;
    std::vector<std::size_t> children;  // a directory's entries in use, in order
};

// What walking every chain of every entry reachable from the root found.
struct FileSystemCheck {
    CardGeometry geometry;        // of the card checked
    std::vector<CardNode> nodes;  // the root first
    // Per relative cluster the image holds: 1 + the node whose chain holds it, or 0.
    std::vector<std::uint32_t> owner;
    // Looked at only before a change: the clusters the FAT marks in use that no entry reaches
    // (a change never writes into them), and whether a FAT page cannot be read.
    std::vector<std::uint32_t> lost;
    bool fat_unreadable = false;

    const CardNode& root() const { return nodes.front(); }
    // The node's place on the card as the user reads it ("BESCES-50501REZ/rez.ico").
    std::string path(std::size_t node) const;
    // The first damaged node among `node` and everything in it (a file shared by region
    // folders counts as each of theirs), or CardNode::none.
    std::size_t damage_in(std::size_t node) const;
    // The node of the root's entry `index`, or CardNode::none.
    std::size_t root_entry(std::uint32_t index) const;
    bool is_lost(std::uint32_t cluster) const;
};

// How far the check looks: the listing needs the chains; a change also the clusters that no
// entry reaches and every page of the FAT.
enum class CheckDepth { listing, change };

// Walks the chain of every directory and file reachable from the root, each as far as its
// length needs (a directory's entries, a file's bytes): what another program left linked past
// the end of a file is not read by anyone and is not damage, but a directory, which grows, must
// end where it ends. Chains that start at one cluster are one chain only for the files of a boot
// card's region folders (the same name and length in folders named alike but for the region's
// letter), which list one copy of a file each; any other sharing is damage of both. Throws Bad
// where the card cannot be walked at all: the root's first entry, its pages or its FAT pages
// unreadable, a chain past the end of an image that is cut short.
FileSystemCheck check_file_system(CardReader& reader, CheckDepth depth = CheckDepth::listing);

// The user's words for what the check found, each a lower-case phrase (no full stop):
// the damage of the root directory, which no save can be read past and no change may touch
// ("the root directory's clusters run off the card: the card is damaged"); empty when sound.
std::string root_damage_reason(const FileSystemCheck& check);
// The first damage in a save's folder and its files, as the save's reason ("its clusters are
// shared with BESCES-50501REZ/rez.ico: the card is damaged"); empty when none.
std::string save_damage_reason(const FileSystemCheck& check, std::size_t folder);
// Why nothing may be allocated on the card: a chain runs through a cluster the FAT calls free
// (which a new file would be given), or a FAT page cannot be read; empty when nothing stands in
// the way.
std::string allocation_refusal(const FileSystemCheck& check);
// The sentence a change stored beside damage it did not touch adds for the user: the damaged
// files outside the root's entries `touched` ("BESCES-50501REZ/rez.ico on this card is damaged
// and was left as it was."), and the space that no file holds; empty when there is none.
std::string left_damaged_sentence(const FileSystemCheck& check,
                                  const std::vector<std::uint32_t>& touched);

// Whether a change of the root's entries `touched` left the rest of the card as it was: the root
// sound; every directory and file outside those entries on the same clusters with the same
// entry, damage and bytes (data and spare areas alike); what the change wrote sound and on
// clusters that were free or its own; and no cluster newly in use that no entry reaches.
bool untouched_as_they_were(const FileSystemCheck& before, ByteSpan before_image,
                            const FileSystemCheck& after, ByteSpan after_image,
                            const std::vector<std::uint32_t>& touched);

}  // namespace cardferry
