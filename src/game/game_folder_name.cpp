#include "game/game_folder_name.h"

namespace cardferry {

namespace {

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool is_game_folder_name(const std::string& name) {
    if (name.size() != 15 && name.size() != 16) return false;
    // 'B', the disc's letter, then the disc's serial exactly as discs write it: four capital
    // letters, a hyphen and five digits. A name mangled on the way (BAS-US-29174NR2) is not
    // the game's, and would be shown with a serial no disc has.
    if (name[0] != 'B' || !is_upper(name[1])) return false;
    for (std::size_t i = folder_serial_at; i < folder_serial_at + 4; ++i) {
        if (!is_upper(name[i])) return false;
    }
    if (name[folder_serial_at + 4] != '-') return false;
    for (std::size_t i = folder_serial_at + 5; i < folder_tag_at; ++i) {
        if (!is_digit(name[i])) return false;
    }
    const std::string tail = name.substr(folder_tag_at);
    return tail == released_tag || tail == pre_release_tag;
}

}  // namespace cardferry
