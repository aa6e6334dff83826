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

namespace cardferry {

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

// The save an export of a profile writes for a disc: the profile's save.dat in the game's
// profiles folder, the icon.sys the program makes and the game's icon, in the disc's folder. On
// failure `error` says why (no save yet, a save of the wrong size, the icon missing).
bool make_out_save(const std::filesystem::path& game, const std::string& profile,
                   const GameDisc& disc, OutSave& out, std::string& error);

// What a card image or a folder holds of a save folder of that name, from one reading of it:
// the folder with each file read whole (none when there is none, it cannot be read or it is
// damaged; a card that does not read holds none), and, of a card, the time of the game's save
// folder of that name (as the listing gives it) and the card read whole, which the export then
// changes.
struct SaveThere {
    std::optional<SaveFolder> folder;
    std::optional<std::int64_t> card_save_time;
    std::optional<CardOnDisk> card;
};
// `look`, where given, is the card's look, whose card bytes are taken over instead of reading
// the card again.
SaveThere read_card_target(const std::filesystem::path& card, const std::string& name,
                           TargetLook* look = nullptr);
SaveThere read_folder_target(const std::filesystem::path& folder, const std::string& name);

// The writes of a profile's save, made by make_out_save, in PS2 form onto a target judged to be
// of their kind and refused by nothing. What the write itself must check (a card's marks, a file
// there that may not be replaced) it checks again as it writes. The card's are in card_export.h
// and the new card's in new_card.h.
//
// Into a folder, as a save folder of the save's name; `overwrite` lets one there be replaced (it
// goes to the Recycle Bin, and the note says so).
bool export_to_folder(const std::filesystem::path& target, const OutSave& save, bool overwrite,
                      std::string& note, std::string& error);
// As a save file in `format`; `replace_file` lets a file there be replaced.
bool export_to_file(const std::filesystem::path& target, const SaveFormat& format,
                    const OutSave& save, bool replace_file, std::string& error);

}  // namespace cardferry
