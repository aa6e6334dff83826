#pragma once

// The texts and choice of an export of several profiles at once from the window: each profile a
// save file of its own, named after it, in one folder, for one disc, in one format.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "sources/file_kinds.h"

namespace cardferry::ui {

// What the dialog hands back: the disc's row and the save-file kind of the formats offered.
struct ExportManyChoice {
    int disc = 0;
    std::size_t format = 0;  // the place in export_many_formats()
};

// The save-file kinds written, in the order the dialog offers them (.psu, .max, .cbs).
std::vector<const FileKind*> export_many_formats();

// "Export 3 profiles..." for the Export button with several profiles selected.
std::string export_many_button(std::size_t profiles);

// The dialog's texts: its instruction for that many profiles, the link of each format.
std::string export_many_instruction(std::size_t profiles);
std::string export_many_link(const FileKind& kind);

inline constexpr const char* export_many_content =
    en("Each profile becomes a save file of its own, named after it (Bob.psu), in the folder you "
       "choose next. A file there that holds the profile's save already is left as it is; one "
       "that holds another save is not written over.\nA game reads its saves from the folder of "
       "its own disc: choose the disc the card is played with.");
inline constexpr const char* export_many_folder_title =
    en("The folder to put the profiles' save files in");

}  // namespace cardferry::ui
