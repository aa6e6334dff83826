/*
 * Judges a name by its form alone: length, fixed characters, five digits, then the tag.
 */
#include "card/game_folder_name.h"

namespace cardferry {

bool is_game_folder_name(const std::string& name) {
    // Must come first: it keeps the indexes below, up to 11, in range.
    if (name.size() != 15 && name.size() != 16) return false;
    if (name[0] != 'B' || name[6] != '-') return false;
    for (std::size_t i = 7; i <= 11; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    const std::string tail = name.substr(folder_tag_at);
    return tail == released_tag || tail == pre_release_tag;
}

}  // namespace cardferry
