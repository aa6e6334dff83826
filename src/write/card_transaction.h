#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "card/card_writer.h"
#include "card/file_system_check.h"
#include "os/os.h"
#include "write/change_kept.h"

namespace cardferry {

// A change to a card held in memory; it refuses by throwing Bad with the user's reason.
using CardChange = std::function<void(CardWriter&)>;
// The test the changed image must pass before it is stored (it may throw Bad too).
using CardCheck = std::function<bool(const Bytes&)>;

// The card file itself. A card named through a symbolic link (a card kept in one folder and
// linked into the emulator's) is changed where it lies: replacing the link would make it a
// file of its own and leave the card it names as it was. Named without a link, the card keeps
// its name as given.
struct CardFile {
    std::filesystem::path path;
    bool beside_name = true;  // in the folder the card was named in
};
CardFile card_file(const std::filesystem::path& named);

// A card image file read for a change that is made later, after the user was asked: the file
// itself, the image the change starts from (a card never formatted already formatted, as a new
// card is made), its file system as a change checks it, and what the file was on disk then. The
// change reads the file again only where another program has changed it meanwhile.
struct CardOnDisk {
    std::filesystem::path named;
    CardFile file;
    Bytes image;
    std::optional<os::FileStamp> stamp;
    // The check of `image`; none where it is no card, or its file system cannot be walked (the
    // change then says why, as it would have).
    std::optional<FileSystemCheck> check;
    // Why the file could not be read ("cannot read ..."); empty when it was.
    std::string unreadable;
};
CardOnDisk read_card_for_change(const std::filesystem::path& named);
// The same of a card read already: its bytes, and what the file was on disk before they were
// read.
CardOnDisk card_for_change(const std::filesystem::path& named, Bytes image,
                           std::optional<os::FileStamp> stamp);

// The in-memory part of a card change: the change applied to the image, the ECC brought up to
// date on the pages it wrote, the result read back (no new damage, everything the change did not
// touch as it was) and tested. Returns the changed image; throws Bad with the reason when the
// change refuses, the card does not read or the test fails. `left_damaged`, where given, gets
// the sentence that names the damage the change found elsewhere on the card and left as it was
// (empty when there was none).
Bytes change_card_image(Bytes image, const CardChange& change, const CardCheck& verify,
                        std::string* left_damaged = nullptr,
                        std::optional<FileSystemCheck> walked = std::nullopt);

// The one way a card image file is changed: read whole, changed in memory, ECC brought up to
// date on the changed pages, read back and tested, a backup copy kept beside it, and only then
// the file replaced in one step. On success `note` names the backup; on failure `error` says
// why and the card file is as it was. A card named through a symbolic link is changed where it
// lies, with the backup beside it; the link stays a link.
// `kept`, where given, gets the backup's path once the backup is made, and the sentence on
// damage left elsewhere once the change is stored.
bool change_card(const std::filesystem::path& card, const CardChange& change,
                 const CardCheck& verify, std::string& note, std::string& error,
                 ChangeKept* kept = nullptr);
// The same change of a card read before (read_card_for_change): the bytes read are changed,
// unless the file is no longer what was read, when it is read again.
bool change_card(CardOnDisk card, const CardChange& change, const CardCheck& verify,
                 std::string& note, std::string& error, ChangeKept* kept = nullptr);

// The last steps of every card change, once the new image is known good: the card file as it
// stands on disk copied to a new backup name beside it, then replaced by `changed` in one step.
// On success `note` names the backup; on failure `error` says why and the card is as it was.
// `kept`, where given, is set to the backup's path as soon as the copy is made (a replacement
// that fails afterwards leaves that copy beside the unchanged card).
bool keep_and_replace(const CardFile& file, const Bytes& changed, std::string& note,
                      std::string& error, std::filesystem::path* kept = nullptr);

// Why a card file may not be changed at all, told before anything is read or copied: its owner
// marked it read-only, which the replacement would otherwise lose (a new file takes its place).
// Empty when it may be changed. change_card refuses so first; the export's plan asks it too.
std::string card_change_refusal(const std::filesystem::path& card);
// The same of a card whose file was found already (card_file of `named`).
std::string card_change_refusal(const std::filesystem::path& named, const CardFile& file);

// What a plan to change a card tells before anything is read or copied, from one look at it:
// why it may not be changed (card_change_refusal; empty when it may) and the path its backup is
// to get now (card_backup_path), the link it is named by followed once for both.
struct CardLook {
    std::string refusal;
    std::filesystem::path backup;
};
CardLook look_at_card(const std::filesystem::path& card);

// The path that change_card's backup of the card is to get now: beside the card file itself, a
// link followed. For a question that names the backup before the change.
std::filesystem::path card_backup_path(const std::filesystem::path& card);

}  // namespace cardferry
