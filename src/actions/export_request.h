#pragma once

#include <filesystem>
#include <string>

#include "game/game_discs.h"

namespace cardferry {

// What an export target is: a card image to change, a folder to write the save folder into,
// a save file to make (in the format its extension names: .psu, .max or .cbs, in any case), or
// a new card image to make (a path where nothing is, named with a card image's extension: .ps2,
// .mcd, .mc2, .bin, .vmc or .vm2, in any case).
// kind_refused: none of these, and nothing is written there (a file that does not begin as a
// card does, a name of no kind the program writes).
enum class TargetKind {
    kind_card_image = 0,
    kind_folder = 1,
    kind_save_file = 2,
    kind_refused = 3,
    kind_new_card = 4,
};

// What to export and where. `replace_file` lets an existing .psu, .max or .cbs file at the
// target be replaced (the window's save dialog has asked about it); `overwrite` lets a save
// folder of the disc's name on the card or in the folder be replaced.
struct ExportRequest {
    std::filesystem::path game;
    std::string profile;
    GameDisc disc;
    std::filesystem::path target;
    bool replace_file = false;
    bool overwrite = false;
};

// The note of an export that found the save there already and wrote nothing.
constexpr const char* nothing_written = "nothing was written";

}  // namespace cardferry
