#pragma once

// Every sentence the main window shows of its own, in one place. The status line's messages
// are built from these; the controls' own labels stay with the controls.
namespace cardferry::ui::texts {

inline constexpr const char* saves_to_import =
    "%d save%s to import. Select one, give the new profile a name and press Import.";
inline constexpr const char* no_save_yet =
    "No save to import yet. Add a memory card or a save file, or drop it on this window.";
inline constexpr const char* game_not_found =
    "The game's folder is not found: press Browse... and choose the folder the game is "
    "installed in.";
inline constexpr const char* game_folder_is = "Game folder: ";
inline constexpr const char* not_game_folder =
    " is not the game's folder: it has no data\\SLUS_291.74.";
inline constexpr const char* folder_field_not_found =
    "Not found: choose the folder the game is installed in.";
inline constexpr const char* no_save_in_item = ": no Nightrun 2 save in it";
inline constexpr const char* profiles_not_listed = "The game's profiles cannot be listed: ";

inline constexpr const char* cannot_import = "This one cannot be imported: ";
inline constexpr const char* give_a_name =
    "Give the new profile a name and press Import. Profiles there already are never changed.";
// After the sentence of the profile made (actions/outcome_sentences.h), what the player does next.
inline constexpr const char* after_made_profile =
    " Start the game and choose it on the profiles screen.";

// Several ready rows selected, what the status line says.
inline constexpr const char* saves_selected =
    " saves selected: press Import to see the name each new profile gets, and make them.";
// Undo of an import: the profiles it made in the Recycle Bin.
inline constexpr const char* took_back = "Took back ";
inline constexpr const char* took_back_end = ": in the Recycle Bin, as the import found the game.";
inline constexpr const char* not_undone = "Not undone: ";

inline constexpr const char* ready = "Ready";
inline constexpr const char* ready_to_import = "Ready to import";
// A ready save that a profile has already; it can still be imported.
inline constexpr const char* ready_profile_has = "Ready (the profile ";
inline constexpr const char* ready_profile_has_end = " has this save)";
inline constexpr const char* tooltip_profile_has = " (the profile ";
inline constexpr const char* tooltip_from = "\nFrom ";

inline constexpr const char* browse_title =
    "The folder the game is installed in (with vexgame.exe)";
inline constexpr const char* add_files_title = "Memory cards and save files";
inline constexpr const char* add_folder_title =
    "A folder card, a save's folder, a folder of memory card images, or a PCSX2 folder";

inline constexpr const char* name_variable = "CARDFERRY_NAME";

}  // namespace cardferry::ui::texts
