#include "sources/channel_names.h"

#include "base/bytes.h"
#include "base/trim_text.h"
#include "os/file_reading.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// A name file or settings file of a device is a few lines: one far larger is not one.
constexpr std::uintmax_t max_names_len = std::uintmax_t{16} * 1024;
// A name shown beside a card, at most this many bytes (a longer one is cut at a character).
constexpr std::size_t max_name_len = 64;

std::string text_of(const fs::path& file) {
    Bytes bytes;
    if (!read_whole_file_up_to(file, max_names_len, bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(trim_text(text.substr(at, end - at)));
        at = end + 1;
    }
    return lines;
}

// Cut to the longest start of at most max_name_len bytes that ends between UTF-8 characters,
// without control characters.
std::string shown_name(std::string name) {
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    if (name.size() > max_name_len) {
        std::size_t cut = max_name_len;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return trim_text(name);
}

// The channel a card's name ends in ("Card1-2.mcd": "2"), or empty.
std::string channel_of(const fs::path& card) {
    const std::string stem = utf8_from_path(card.stem());
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string::npos || dash + 1 == stem.size()) return {};
    std::string digits = stem.substr(dash + 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return {};
    return digits;
}

std::string ini_channel_name(const fs::path& folder, const std::string& channel) {
    const fs::path ini = folder / (utf8_from_path(folder.filename()) + ".ini");
    bool in_section = false;
    for (const std::string& line : lines_of(text_of(ini))) {
        if (!line.empty() && line[0] == '[') {
            in_section = line == "[ChannelName]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (in_section && equals != std::string::npos &&
            trim_text(line.substr(0, equals)) == channel)
            return shown_name(trim_text(line.substr(equals + 1)));
    }
    return {};
}

}  // namespace

std::string channel_name(const fs::path& card) {
    const fs::path folder = card.parent_path();
    const std::string channel = channel_of(card);
    if (!channel.empty()) {
        std::string name = ini_channel_name(folder, channel);
        if (!name.empty()) return name;
    }
    for (const std::string& line : lines_of(text_of(folder / "name.txt"))) {
        if (!line.empty()) return shown_name(line);
    }
    return {};
}

}  // namespace cardferry
