#pragma once

#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "os/os.h"
#include "write/card_transaction.h"

namespace cardferry {

// Why an earlier copy cannot take the card's place, told from the two files' bytes (`card` is
// null where there is no card): the copy is no sound card (it does not read as one, or is cut
// short), or the card is a sound card and the copy one of another form (its size, or the ECC
// area after every page), or holds exactly what the card holds. Empty when it can. A card that
// is missing, damaged, cut short or of another form is what a copy is put back for: only a
// working card is kept from a copy of another form. `copy_name` and `card_name` are the files'
// names for the message.
std::string copy_refusal(const Bytes* card, ByteSpan copy, const std::string& card_name,
                         const std::string& copy_name);

// Whether there is nothing where the card is named (a copy can still be put back there).
bool card_is_missing(const std::filesystem::path& card);
bool card_is_missing(const CardFile& file);

// A card and one of its copies read for a restore, once, and judged: what a restore puts back,
// and why it may not (the card's read-only mark first, then the copy being the card itself, a
// file that cannot be read, copy_refusal). A restore made from it later, after the user was
// asked, reads the two again only where one of them has changed meanwhile.
struct RestoreRead {
    std::filesystem::path named;
    CardFile file;
    std::filesystem::path copy;
    bool missing = false;  // no card where it is named
    Bytes card;
    Bytes earlier;
    std::optional<os::FileStamp> card_stamp;
    std::optional<os::FileStamp> copy_stamp;
    std::string refusal;  // empty when the copy can be put back
};
RestoreRead read_for_restore(const std::filesystem::path& card, const std::filesystem::path& copy);
// The same of a card whose file was found already (card_file of `card`).
RestoreRead read_for_restore(const std::filesystem::path& card, const CardFile& file,
                             const std::filesystem::path& copy);

// Puts an earlier copy of a card back in the card's place, as one card change: the copy read
// must pass what read_for_restore judges; the card as it stands, broken or not, is kept as one
// more copy (card.ps2.bakN, so that the restore can itself be undone); then the card file is
// replaced by the copy's bytes in one step. Where no card is, the copy is put there and nothing
// is kept. The copy itself is left as it is. On success `note` is "the card as it was is " and
// the new copy's name, or "there was no card in its place"; on failure `error` says why, and the
// card and every copy are as they were (the new copy goes again when the replacement fails).
bool restore_card(RestoreRead read, std::string& note, std::string& error);
// The same, reading the card and the copy first.
bool restore_card(const std::filesystem::path& card, const std::filesystem::path& copy,
                  std::string& note, std::string& error);

}  // namespace cardferry
