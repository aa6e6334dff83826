#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "card/game_discs.h"
#include "card/save_folder.h"

namespace cardferry {

// What an export target is: a card image to change, a folder to write the save folder into,
// a save file to make, or a new card image to make (a path where nothing is, named with a card
// image's extension: .ps2, .mcd, .mc2, .bin, .vmc or .vm2, in any case).
// kind_refused: none of these, and nothing is written there (a file that does not begin as a
// card does, a name of no kind the program writes).
enum class TargetKind {
    kind_card_image = 0,
    kind_folder = 1,
    kind_psu = 2,
    kind_max = 3,
    kind_cbs = 4,
    kind_refused = 5,
    kind_new_card = 6,
};

// What the judgement of an export target needs from the disk, gathered in one look: what its
// name says it would be made as, and what is there. A fact the judgement cannot need for what is
// there is not looked at (a save file's name is not read as a card, and only a target of no
// other kind is opened to learn whether it can be read).
struct TargetLook {
    TargetKind save_file_kind = TargetKind::kind_refused;  // kind_psu, kind_max, kind_cbs or none
    std::optional<bool> new_card_ecc;  // what a new card of its name would be made with
    bool folder = false;
    bool exists = false;         // something is there (a dangling link is not)
    bool card = false;           // a file that begins as a card does, or an erased card
    bool nothing_there = false;  // not even a dangling link
    std::string unreadable;      // the system's reason it will not open, where it was asked
};
TargetLook look_at_target(const std::filesystem::path& target);

TargetKind target_kind(const TargetLook& look);
TargetKind target_kind(const std::filesystem::path& target);

// Whether a new card made at the target (kind_new_card) gets the ECC spare area after every
// page, as its extension says: .ps2 and .vm2 cards do, the others do not.
bool new_card_has_ecc(const std::filesystem::path& target);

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

// Why nothing can be written at the request's target, looked at as `look` and of the kind
// target_kind gave it, told without reading the profile: empty when the export can go ahead.
// The export itself refuses with the same words. A target of no kind that the system will not
// open to read (another program holds it without sharing it, or it may not be read) is refused
// with the system's reason, whatever the file may be.
// `unreadable`, where given, is set when the refusal is that the target cannot be read.
std::string target_refusal(const ExportRequest& request, const TargetLook& look, TargetKind kind,
                           bool* unreadable = nullptr);

// The save an export of the request writes: the profile's save.dat, the icon.sys the program
// makes and the game's icon, in the disc's folder. On failure `error` says why (no save yet, a
// save of the wrong size, the icon missing).
bool make_out_save(const ExportRequest& request, OutSave& out, std::string& error);

// Whether a card image or a folder of that kind holds, in the save's folder, exactly the save's
// files (the same names and bytes, nothing more): an export would change nothing.
bool target_holds_save(const std::filesystem::path& target, TargetKind kind, const OutSave& save);

// The note of an export that found the save there already and wrote nothing.
constexpr const char* nothing_written = "nothing was written";

// Writes a profile's save back in PS2 form for the request's disc onto a card image, into a
// folder, or as a .psu/.max/.cbs file. The profile is only read. On success through a card
// image the note names the card's backup; for other targets it is left as it was. A card or
// folder that holds exactly the save already is left as it is, the note `nothing_written`.
// `kept`, where given, is set to the card's backup when a card image was changed.
bool export_save(const ExportRequest& request, std::string& note, std::string& error,
                 std::filesystem::path* kept = nullptr);

// The same write, where the target has been judged already and nothing can have changed since
// (the judgement and the write in one call): of kind `judged`, refused by nothing, and not
// holding the save already. What the write itself must check (a card's marks, a file there
// that may not be replaced) it checks again as it writes.
bool export_save_judged(const ExportRequest& request, TargetKind judged, std::string& note,
                        std::string& error, std::filesystem::path* kept = nullptr);

// Whether a card image holds a save folder of the game of that name, and its time.
bool find_card_save(const std::filesystem::path& card, const std::string& folder,
                    std::int64_t& saved);

}  // namespace cardferry
