#pragma once

#include <cstddef>
#include <string>

namespace cardferry {

// A save folder name of the game: 'B', a disc letter, the disc serial with its hyphen, then a
// tag that tells the released game from a pre-release version.
constexpr std::size_t folder_serial_at = 2;
constexpr std::size_t folder_serial_len = 10;
constexpr std::size_t folder_tag_at = folder_serial_at + folder_serial_len;
constexpr char released_tag[] = "NR2";
constexpr char pre_release_tag[] = "RVX6";

// True for the names of the game's save folders, such as "BASLUS-29174NR2": 15 or 16 bytes,
// 'B', a disc letter (A to Z), the disc serial with its hyphen (four letters A to Z, '-', five
// digits), then "NR2" (the released game) or "RVX6" (a pre-release version).
bool is_game_folder_name(const std::string& name);

}  // namespace cardferry
