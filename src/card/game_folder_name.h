#pragma once

#include <string>

namespace cardferry {

// True for the names of the game's save folders, such as "BASLUS-29174NR2": 15 or 16 bytes,
// 'B', a disc letter, the disc serial with its hyphen, then "NR2" (the released game) or
// "RVX6" (a pre-release version).
bool is_game_folder_name(const std::string& name);

}  // namespace cardferry
