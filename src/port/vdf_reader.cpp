/*
 * Turns the text of a Steam library list into a tree of entries and picks the library folders out
 * of it. vdf_library_paths gets the tree from read_vdf, which checks the size and then descends
 * recursively: entries reads one level and calls itself at each opening brace, while quoted reads
 * the keys and values. All levels share one position that only moves forward, so an inner level
 * leaves its caller just past the closing brace. The first fault throws Bad, and the entries read
 * before it are lost.
 */
#include "port/vdf_reader.h"

#include "base/ascii_lower.h"
#include "base/bad.h"

namespace cardferry {

namespace {

// Every way the text can be refused, in one place.
constexpr const char* too_large = "the file is larger than a Steam library list can be";
constexpr const char* unclosed_string = "a quoted string is not closed";
constexpr const char* unknown_escape = "a quoted string holds an escape other than \\\\ and \\\"";
constexpr const char* unquoted = "the text holds something that is neither quoted nor a brace";
constexpr const char* no_value = "a key has neither a value nor a block";
constexpr const char* unclosed_block = "a block is not closed";
constexpr const char* stray_brace = "a closing brace has no block to close";
constexpr const char* too_deep = "the blocks are nested too deeply";

// Walks the text once; every byte is taken through peek and next, which know its end.
class VdfText {
  public:
    explicit VdfText(std::string_view text) : text_(text) {}

    // The caller has consumed the opening brace; this call consumes the closing one. Depth 0 is
    // the text itself, which ends at the end of the text instead. The depth check bounds the
    // recursion: with a limit of 16, a block at depth 16 is read and one at 17 is refused.
    std::vector<VdfEntry> entries(int depth) {
        if (depth > max_vdf_depth) throw Bad(too_deep);
        std::vector<VdfEntry> out;
        for (;;) {
            skip_blanks();
            if (at_end()) {
                if (depth > 0) throw Bad(unclosed_block);
                return out;
            }
            if (peek() == '}') {
                if (depth == 0) throw Bad(stray_brace);
                next();
                return out;
            }
            VdfEntry entry;
            entry.key = quoted();
            skip_blanks();
            // The end must be tested first, since peek would read past the text there.
            if (at_end() || peek() == '}') throw Bad(no_value);
            if (peek() == '{') {
                next();
                entry.is_block = true;
                entry.block = entries(depth + 1);
            } else {
                entry.value = quoted();
            }
            out.push_back(std::move(entry));
        }
    }

  private:
    bool at_end() const { return at_ >= text_.size(); }
    // Neither peek nor next checks for the end, so a caller must have ruled out at_end before
    // either.
    char peek() const { return text_[at_]; }
    char next() { return text_[at_++]; }

    void skip_blanks() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n'))
            ++at_;
    }

    // Must be called at the opening quote, with blanks already skipped. Escapes are resolved here:
    // "D:\\Games" in the text gives D:\Games.
    std::string quoted() {
        if (at_end() || peek() != '"') throw Bad(unquoted);
        next();
        std::string out;
        for (;;) {
            if (at_end()) throw Bad(unclosed_string);
            const char c = next();
            if (c == '"') return out;
            if (c == '\\') {
                if (at_end()) throw Bad(unclosed_string);
                const char escaped = next();
                if (escaped != '\\' && escaped != '"') throw Bad(unknown_escape);
                out += escaped;
            } else {
                out += c;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The key of a library in the list: its number, 0 for Steam's own folder, then 1, 2, ...
bool is_library_number(const std::string& key) {
    // Without this an empty key would pass the loop and count as a number.
    if (key.empty()) return false;
    for (const char c : key) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::vector<VdfEntry> read_vdf(std::string_view text) {
    if (text.size() > max_vdf_size) throw Bad(too_large);
    return VdfText(text).entries(0);
}

std::vector<std::string> vdf_library_paths(std::string_view text) {
    std::vector<std::string> paths;
    for (const VdfEntry& top : read_vdf(text)) {
        // Steam wrote "LibraryFolders" before 2021 and "libraryfolders" since.
        if (!top.is_block || ascii_lower(top.key) != "libraryfolders") continue;
        for (const VdfEntry& library : top.block) {
            // Before 2021 each library was a number's value, beside the list's own fields:
            // "LibraryFolders" { "TimeNextStatsReport" "..." "1" "/run/media/mmcblk0p1" }.
            if (!library.is_block) {
                if (is_library_number(library.key) && !library.value.empty())
                    paths.push_back(library.value);
                continue;
            }
            // The block's own key is not checked, and "path" must match in exact case, unlike the
            // outer key.
            for (const VdfEntry& field : library.block) {
                if (!field.is_block && field.key == "path" && !field.value.empty())
                    paths.push_back(field.value);
            }
        }
    }
    return paths;
}

}  // namespace cardferry
