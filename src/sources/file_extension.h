#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// The extension of a path's last component: the part from its last dot, the dot included,
// with the letters A to Z lower-cased, so ".PS2" and ".ps2" are one. A name without a dot, or
// a dot-file such as ".ps2" alone, has none.
std::string lowered_extension(const std::filesystem::path& path);

// Whether a lowered extension is one that memory-card images go by: PCSX2's .ps2, the .mcd
// and .mc2 of emulators and memory-card emulators on SD cards, Open PS2 Loader's .bin, the
// .vmc some tools write, the PS3's .vm2. The card reader goes by content; this only says which
// files are worth offering or looking at by themselves.
bool is_card_extension(const std::string& extension);

// Whether a lowered extension is one of the save files' (.psu, .max, .cbs, SharkPort's .sps,
// X-Port's .xps, the PS3's .psv).
bool is_save_file_extension(const std::string& extension);

// Whether a file's name is one the program gives a card's backup copy before it changes the
// card: the card's name followed by ".bak", or by ".bak" and a number from 2 on.
bool is_backup_name(const std::filesystem::path& path);

}  // namespace cardferry
