#include "port/profiles.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "base/ascii_lower.h"
#include "base/trim_text.h"
#include "os/folder_listing.h"
#include "os/os.h"
#include "os/path_status.h"
#include "os/text.h"
#include "port/profile_name_rule.h"

namespace cardferry {

namespace fs = std::filesystem;

namespace {

// The file a profile keeps its save in; in the profiles folder itself it is the save of the
// port's first player.
constexpr char save_file_name[] = "save.dat";
constexpr char first_player[] = "Player1";

// The device names Windows keeps for itself, whatever follows them after a dot.
constexpr const char* reserved_names[] = {
    "con",  "prn",  "aux",  "nul",  "com0", "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt0", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9",
};

bool is_allowed_char(unsigned char c) {
    if (c < 0x20 || c > 0x7E) return false;
    for (char sign : std::string("\"<>:/\\|?*")) {
        if (c == static_cast<unsigned char>(sign)) return false;
    }
    return true;
}

}  // namespace

fs::path saves_folder(const fs::path& game_folder) {
    return game_folder / "saves";
}

fs::path profile_save_file(const fs::path& profiles, const std::string& name) {
    return profiles / path_from_utf8(name) / save_file_name;
}

bool profile_has_save(const fs::path& game_folder, const std::string& profile) {
    return path_exists(profile_save_file(saves_folder(game_folder), profile));
}

std::vector<std::string> list_profiles(const fs::path& profiles) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : list_folder(profiles)) {
        names.push_back(utf8_from_path(entry.path().filename()));
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(profiles / save_file_name, ec)))
        names.push_back(first_player);
    std::sort(names.begin(), names.end());  // std::string compares as unsigned bytes
    return names;
}

bool has_only_name_characters(const std::string& text) {
    for (char c : text) {
        if (!is_allowed_char(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string characters_refusal() {
    return "Letters, digits and plain signs only (not < > : \" / \\ | ? *).";
}

std::string name_rules_refusal(std::string& name) {
    name = trim_text(name);
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    if (name.empty()) return "A profile needs a name.";
    if (name.size() > profile_name_max_letters)
        return "At most " + std::to_string(profile_name_max_letters) + " letters, as in the game.";
    if (!has_only_name_characters(name)) return characters_refusal();
    // Windows drops the blanks at the end of the part before the first dot when it looks for a
    // device name, so "nul .txt" is the device NUL too.
    std::string device = ascii_lower(name.substr(0, name.find('.')));
    while (!device.empty() && device.back() == ' ')
        device.pop_back();
    for (const char* reserved : reserved_names) {
        if (device == reserved) return "Windows keeps that name for itself.";
    }
    return {};
}

std::string check_profile_name(std::string& name, const fs::path& profiles) {
    if (std::string refusal = name_rules_refusal(name); !refusal.empty()) return refusal;
    const std::string lowered = ascii_lower(name);
    for (const std::string& existing : list_profiles(profiles)) {
        if (ascii_lower(existing) == lowered) {
            return "There is a profile of that name. Its save stays as it is: choose another "
                   "name.";
        }
    }
    return {};
}

bool make_profile(const fs::path& profiles, const std::string& name, const Found& save,
                  std::string& error) {
    std::error_code ec;
    fs::create_directories(profiles, ec);  // a failure shows up in the next step
    const fs::path file = profile_save_file(profiles, name);
    const fs::path folder = file.parent_path();
    std::string why;
    switch (os::make_folder(folder, why)) {
        case os::NewFolder::made:
            break;
        case os::NewFolder::there_already:
            error = "there is a profile of that name";
            return false;
        case os::NewFolder::failed:
            // The system's own words for its error (on Windows FormatMessageW's, not the C
            // runtime's).
            error = "the folder " + utf8_from_path(folder) + " cannot be made: " + why;
            return false;
    }
    if (os::write_new_file(file, save.data, save.saved)) return true;
    error = "the save could not be written in " + utf8_from_path(folder);
    fs::remove(file, ec);
    fs::remove(folder, ec);
    return false;
}

}  // namespace cardferry
