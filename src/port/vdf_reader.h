#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cardferry {

// Valve's text format of keys and values, as Steam writes steamapps/libraryfolders.vdf: each
// key a quoted string, followed by a quoted value or by a block of further keys in braces.
// Only that: a quoted string's escapes are \\ and \", and anything else (a comment, a bare
// word, a conditional) is refused.
struct VdfEntry {
    std::string key;
    std::string value;            // a key with a value
    std::vector<VdfEntry> block;  // a key with a block
    bool is_block = false;
};

// The largest text read: Steam's own files of this kind are a few KiB.
constexpr std::size_t max_vdf_size = 1 << 20;
// Blocks inside blocks, at most: libraryfolders.vdf goes three deep.
constexpr int max_vdf_depth = 16;

// The entries of the text's outer level, in order. Throws Bad when the text is not such a file.
std::vector<VdfEntry> read_vdf(std::string_view text);

// The libraries that libraryfolders.vdf names: the value of each "path" key of each block in
// its "libraryfolders" block and, in the form Steam wrote before 2021, the value of each key
// of that block that is a number ("1" "/run/media/mmcblk0p1"), in file order, empty values
// left out. Throws Bad as read_vdf.
std::vector<std::string> vdf_library_paths(std::string_view text);

}  // namespace cardferry
