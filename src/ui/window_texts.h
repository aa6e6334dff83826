#pragma once

#include "base/catalogue.h"

// Every sentence the main window shows of its own, in one place, in English: each is shown in
// the player's language through `tr`, its parts filled into its numbered places with `fill`.
// The controls' own labels stay with the controls.
namespace cardferry::ui::texts {

inline constexpr const char* one_save_to_import =
    en("%1 save to import. Select one, give the new profile a name and press Import.");
inline constexpr const char* saves_to_import =
    en("%1 saves to import. Select one, give the new profile a name and press Import.");
inline constexpr const char* no_save_yet =
    en("No save to import yet. Add a memory card or a save file, or drop it on this window.");
inline constexpr const char* game_not_found =
    en("The game's folder is not found: press Browse... and choose the folder the game is "
       "installed in.");
inline constexpr const char* game_folder_is = en("Game folder: %1");
inline constexpr const char* not_game_folder =
    en("%1 is not the game's folder: it has no data\\SLUS_291.74.");
inline constexpr const char* folder_field_not_found =
    en("Not found: choose the folder the game is installed in.");
inline constexpr const char* no_save_in_item = en("%1: no Nightrun 2 save in it");
inline constexpr const char* profiles_not_listed = en("The game's profiles cannot be listed: %1.");

inline constexpr const char* cannot_import = en("From %1. This one cannot be imported: %2.");
inline constexpr const char* give_a_name =
    en("From %1. Give the new profile a name and press Import. Profiles there already are never "
       "changed.");
// The profile made (actions/outcome_sentences.h), and what the player does next.
inline constexpr const char* after_made_profile =
    en("%1 Start the game and choose it on the profiles screen.");

// Several ready rows selected, what the status line says.
inline constexpr const char* saves_selected =
    en("%1 saves selected: press Import to see the name each new profile gets, and make them.");
// Undo of an import: the profiles it made in the Recycle Bin.
inline constexpr const char* took_back =
    en("Took back %1: in the Recycle Bin, as the import found the game.");
inline constexpr const char* not_undone = en("Not undone: %1.");

inline constexpr const char* ready = en("Ready");
inline constexpr const char* ready_to_import = en("Ready to import");
// A ready save that a profile has already; it can still be imported.
inline constexpr const char* ready_profile_has = en("Ready (the profile %1 has this save)");
inline constexpr const char* tooltip_profile_has = en("%1 (the profile %2 has this save)");
inline constexpr const char* tooltip_from = en("%1\nFrom %2");

inline constexpr const char* browse_title =
    en("The folder the game is installed in (with vexgame.exe)");
inline constexpr const char* add_files_title = en("Memory cards and save files");
inline constexpr const char* add_folder_title =
    en("A folder card, a save's folder, a folder of memory card images, or a PCSX2 folder");

inline constexpr const char* name_variable = "CARDFERRY_NAME";

}  // namespace cardferry::ui::texts
