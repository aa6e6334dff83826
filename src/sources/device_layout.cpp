#include "sources/device_layout.h"

#include <optional>
#include <system_error>

#include "base/ascii_lower.h"
#include "base/bytes.h"
#include "base/trim_text.h"
#include "os/file_reading.h"
#include "os/folder_listing.h"
#include "os/path_status.h"
#include "os/text.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// Open PS2 Loader's settings line that names slot 0's card, without its extension.
constexpr const char* vmc0_key = "$VMC_0=";
// A game's settings file is a few lines; one far larger is no settings file of the loader's.
constexpr std::uintmax_t max_config_len = std::uintmax_t{64} * 1024;

// The entry of `folder` called `name` without regard to case, as spelled on the drive; the
// name as given where there is none (or the folder is not there).
fs::path entry_named(const fs::path& folder, const std::string& name) {
    fs::path exact = folder / path_from_utf8(name);
    // Looked for in the listing even where the name as given is there: Windows finds a file
    // under any case, and the drive's own spelling is the one shown.
    if (!is_folder(folder)) return exact;
    const std::string wanted = ascii_lower(name);
    std::optional<fs::path> other_case;
    std::error_code ec;
    for (const fs::directory_entry& entry : list_folder(folder, ec)) {
        const std::string entry_name = utf8_from_path(entry.path().filename());
        // Where a file system with case holds both, the name as given is the one.
        if (entry_name == name) return entry.path();
        if (!other_case && ascii_lower(entry_name) == wanted) other_case = entry.path();
    }
    return other_case.value_or(exact);
}

// The path of `parts` below `root`, each part as spelled on the drive where it is there.
fs::path path_below(const fs::path& root, const std::vector<std::string>& parts) {
    fs::path path = root;
    for (const std::string& part : parts)
        path = entry_named(path, part);
    return path;
}

bool has_game_id_folder(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : list_folder(folder, ec)) {
        if (is_folder(entry.path()) && is_device_game_id(utf8_from_path(entry.path().filename())))
            return true;
    }
    return false;
}

// A value of the loader's settings names a card in VMC itself: a plain file name, never a path
// that would lead elsewhere on the drive or off it.
bool is_plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

const std::array<DeviceLayoutName, 3>& device_layouts() {
    static constexpr std::array<DeviceLayoutName, 3> layouts{{
        {DeviceLayout::mmce, "mmce", "MemoryCards/PS2 (SD2PSX-style devices)"},
        {DeviceLayout::memcardpro, "memcardpro", "PS2 (MemCard PRO2)"},
        {DeviceLayout::opl, "opl", "VMC (Open PS2 Loader)"},
    }};
    return layouts;
}

const DeviceLayoutName& layout_name(DeviceLayout layout) {
    for (const DeviceLayoutName& name : device_layouts()) {
        if (name.layout == layout) return name;
    }
    return device_layouts().front();
}

std::optional<DeviceLayout> find_layout(const std::string& key) {
    for (const DeviceLayoutName& name : device_layouts()) {
        if (key == name.key) return name.layout;
    }
    return std::nullopt;
}

std::string layout_names(const std::vector<DeviceLayout>& layouts, const std::string& last) {
    std::string text;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (i > 0) text += i + 1 == layouts.size() ? last : ", ";
        text += layout_name(layouts[i]).name;
    }
    return text;
}

std::string layout_keys(const std::string& between) {
    std::string text;
    for (const DeviceLayoutName& name : device_layouts())
        text += (text.empty() ? "" : between) + name.key;
    return text;
}

bool is_device_game_id(const std::string& name) {
    if (name.size() != 10 || name[4] != '-') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i < 4 && (c < 'A' || c > 'Z')) return false;
        if (i > 4 && (c < '0' || c > '9')) return false;
    }
    return true;
}

std::vector<DeviceLayout> layouts_on(const fs::path& root) {
    std::vector<DeviceLayout> found;
    if (is_folder(path_below(root, {"MemoryCards", "PS2"}))) found.push_back(DeviceLayout::mmce);
    const fs::path ps2 = path_below(root, {"PS2"});
    if (is_folder(ps2) && (is_folder(entry_named(ps2, "MemoryCard1")) || has_game_id_folder(ps2)))
        found.push_back(DeviceLayout::memcardpro);
    if (is_folder(path_below(root, {"VMC"}))) found.push_back(DeviceLayout::opl);
    return found;
}

bool in_device_folder(const fs::path& card) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(card, ec);
    const fs::path& path = ec ? card : absolute;
    // The names of the card's folder and the two above it, lowered.
    std::vector<std::string> up;
    for (fs::path folder = path.parent_path(); up.size() < 3; folder = folder.parent_path()) {
        up.push_back(ascii_lower(utf8_from_path(folder.filename())));
        if (folder == folder.parent_path()) break;
    }
    up.resize(3);
    if (up[0] == "vmc") return true;
    if (up[0] == "ps2" && up[1] == "memorycards") return true;
    if (up[1] == "ps2" && up[2] == "memorycards") return true;
    if (up[1] != "ps2") return false;
    const std::string folder = utf8_from_path(path.parent_path().filename());
    const bool memory_card_n = up[0].rfind("memorycard", 0) == 0 && up[0].size() > 10 &&
                               up[0].find_first_not_of("0123456789", 10) == std::string::npos;
    return memory_card_n || is_device_game_id(folder);
}

std::optional<std::string> linked_card(const std::string& config_text) {
    const std::string key = vmc0_key;
    std::size_t at = 0;
    while (at <= config_text.size()) {
        std::size_t end = config_text.find('\n', at);
        if (end == std::string::npos) end = config_text.size();
        const std::string line = trim_text(config_text.substr(at, end - at));
        if (line.compare(0, key.size(), key) == 0) return trim_text(line.substr(key.size()));
        at = end + 1;
    }
    return std::nullopt;
}

DeviceCard device_card(const fs::path& root, DeviceLayout layout, const GameDisc& disc,
                       int channel) {
    DeviceCard card;
    card.layout = layout;
    const std::string id = disc.serial;
    const std::string channel_text = std::to_string(channel);
    fs::path folder;
    std::string card_name;
    switch (layout) {
        case DeviceLayout::mmce:
            folder = path_below(root, {"MemoryCards", "PS2", id});
            card_name = id + "-" + channel_text + ".mcd";
            break;
        case DeviceLayout::memcardpro:
            folder = path_below(root, {"PS2", id});
            card_name = id + "-" + channel_text + ".mc2";
            card.name_file = folder / "name.txt";
            break;
        case DeviceLayout::opl: {
            const std::string startup = disc_startup(disc);
            folder = path_below(root, {"VMC"});
            card.config = path_below(root, {"CFG", startup + ".cfg"});
            Bytes bytes;
            std::string text;
            if (read_whole_file_up_to(card.config, max_config_len, bytes))
                text.assign(bytes.begin(), bytes.end());
            const std::optional<std::string> linked = linked_card(text);
            if (linked) {
                const std::string shown = utf8_from_path(card.config.lexically_relative(root));
                if (linked->empty())
                    card.refusal = "the game's settings " + shown +
                                   " turn its virtual memory card off (\"$VMC_0=\" is empty)";
                else if (!is_plain_name(*linked))
                    card.refusal = "the game's settings " + shown + " link the card \"" + *linked +
                                   "\", which is no file of VMC";
                card_name = *linked + ".bin";
                break;
            }
            card_name = startup + "_0.bin";
            // The line is added in the file's own line ends, after a last line without one.
            const std::string line_end = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
            if (!text.empty() && text.back() != '\n') text += line_end;
            card.config_text = text + vmc0_key + startup + "_0" + line_end;
            break;
        }
    }
    card.card = entry_named(folder, card_name);
    // The folders missing on the way, outermost first.
    for (fs::path up = card.card.parent_path(); !up.empty() && !path_exists(up);
         up = up.parent_path()) {
        card.folders_to_make.insert(card.folders_to_make.begin(), up);
        if (up == root || up == up.parent_path()) break;
    }
    if (card.folders_to_make.empty() || card.folders_to_make.back() != card.card.parent_path())
        card.name_file.clear();  // name.txt is made only with the game's folder
    return card;
}

}  // namespace cardferry
