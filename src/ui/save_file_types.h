#pragma once

// The kinds of save file the save dialog offers, and the extension a typed name gets.
#include <filesystem>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "game/game_discs.h"
#include "ui/pick_request.h"

namespace cardferry::ui {

// One entry of a save dialog: its name, its patterns, and the extension a name typed without
// one of the kind's gets (the entry's first kind's).
struct SaveFileType {
    std::string name;
    std::string pattern;
    std::string extension;
};

// The save files the export writes, one entry per kind, in the order offered; the dialog
// numbers them from 1. Taken from the table of file kinds: "EMS / uLaunchELF save (*.psu)".
const std::vector<SaveFileType>& save_file_types();

constexpr const char* save_dialog_title = en("Save the profile's save as");

// What the save dialog is asked for a save of the disc: the three types, the first chosen, the
// name preset to the disc's save folder (for example BASLUS-29174NR2).
SaveFileRequest save_file_request(const GameDisc& disc);

// The kinds of new card the save dialog of "Onto a new memory card image" offers, numbered from
// 1: with the ECC spare area for PCSX2, without it for devices and loaders ("New memory card
// image without ECC (*.mcd; *.bin)").
const std::vector<SaveFileType>& new_card_types();
constexpr const char* new_card_dialog_title =
    en("Make a new memory card image with the save on it");

// What the save dialog is asked for a new card of the disc: the two kinds, the first chosen,
// the name preset to the disc's serial and "-1" (SLUS-29174-1), the per-game name of the
// devices that keep a card per game.
SaveFileRequest new_card_request(const GameDisc& disc);

// The path as typed when it ends in a card image's extension (.ps2, .mcd, .mc2, .bin, .vmc,
// .vm2, any case); otherwise with the chosen kind's extension appended.
std::filesystem::path with_new_card_extension(const std::filesystem::path& typed, int type_index);

// The path the user named in the save dialog, from the path the dialog handed back and the text
// of its name field as it was when Save was pressed: the system's dialog may add the chosen
// type's extension to a name typed with another one (wine's hands carl.max back as carl.max.psu
// with the first type chosen), and the name typed is the file the user asked for. Where
// nothing was added, or the name field's text is not known (empty), the path handed back.
std::filesystem::path typed_path(const std::filesystem::path& handed_back,
                                 const std::string& name_field);

// The path as typed when it ends in .psu, .max or .cbs (any case); otherwise the path with the
// chosen type's extension appended (a type index out of range counts as the first type). An
// extension already there stays in front of the appended one: mysave.TXT becomes
// mysave.TXT.max, so nothing the user typed is lost.
std::filesystem::path with_save_file_extension(const std::filesystem::path& typed, int type_index);

}  // namespace cardferry::ui
