#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "card/save_folder.h"
#include "formats/save_format.h"
#include "game/game_discs.h"
#include "write/card_transaction.h"
#include "write/change_kept.h"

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

// What the judgement of an export target needs from the disk, gathered in one look: what its
// name says it would be made as, and what is there. A fact the judgement cannot need for what is
// there is not looked at (a save file's name is not read as a card, and only a target of no
// other kind is opened to learn whether it can be read).
struct TargetLook {
    // The format a save file of its name is made in; none for a name of no save file written.
    const SaveFormat* save_file_format = nullptr;
    std::optional<bool> new_card_ecc;  // what a new card of its name would be made with
    bool folder = false;
    bool exists = false;         // something is there (a dangling link is not)
    bool card = false;           // a file that begins as a card does, or an erased card
    bool nothing_there = false;  // not even a dangling link
    std::string unreadable;      // the system's reason it will not open, where it was asked
    // A card read whole: its bytes, and what the file was on disk then.
    std::optional<Bytes> card_bytes;
    std::optional<os::FileStamp> stamp;
};
TargetLook look_at_target(const std::filesystem::path& target);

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

// The save an export of the request writes: the profile's save.dat, the icon.sys the program
// makes and the game's icon, in the disc's folder. On failure `error` says why (no save yet, a
// save of the wrong size, the icon missing).
bool make_out_save(const ExportRequest& request, OutSave& out, std::string& error);

// What a card image or a folder of that kind holds of a save folder of that name, from one
// reading of it: the folder with each file read whole (none when there is none, it cannot be
// read or it is damaged; a card that does not read holds none), and, of a card, the time of the
// game's save folder of that name (as the listing gives it) and the card read whole, which the
// export then changes.
struct SaveThere {
    std::optional<SaveFolder> folder;
    std::optional<std::int64_t> card_save_time;
    std::optional<CardOnDisk> card;
};
// `look`, where given, is the target's look, whose card bytes are taken over instead of
// reading the card again.
SaveThere read_target(const std::filesystem::path& target, TargetKind kind, const std::string& name,
                      TargetLook* look = nullptr);

// The note of an export that found the save there already and wrote nothing.
constexpr const char* nothing_written = "nothing was written";

// Writes a profile's save, made by make_out_save, back in PS2 form onto a target judged to be
// of kind `kind` and refused by nothing: onto a card image, into a folder, as a save file in
// `save_file_format` (a .psu, .max or .cbs file), or as a new card (with the ECC spare area when
// `new_card_ecc`). What the write itself must check (a card's marks, a file there that may not
// be replaced) it checks again as it writes. On success through a card image the note names the
// card's backup; for other targets it is left as it was. `kept`, where given, gets the card's
// backup when a card image was changed, and the sentence on damage the change left elsewhere on
// it. A card image read before (`card`, from read_target) is changed from the bytes read,
// unless the file is no longer what was read.
bool write_out_save(const ExportRequest& request, TargetKind kind,
                    const SaveFormat* save_file_format, bool new_card_ecc, const OutSave& save,
                    std::string& note, std::string& error, ChangeKept* kept = nullptr,
                    CardOnDisk* card = nullptr);

}  // namespace cardferry
