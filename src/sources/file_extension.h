#pragma once

#include <filesystem>
#include <string>

#include "sources/file_kinds.h"

namespace cardferry {

// The extension of a path's last component: the part from its last dot, the dot included,
// with the letters A to Z lower-cased, so ".PS2" and ".ps2" are one. A name without a dot, or
// a dot-file such as ".ps2" alone, has none.
std::string lowered_extension(const std::filesystem::path& path);

// Whether a file's name is one the program gives a card's backup copy before it changes the
// card: the card's name followed by ".bak", or by ".bak" and a number from 2 on.
bool is_backup_name(const std::filesystem::path& path);

}  // namespace cardferry
