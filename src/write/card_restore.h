#pragma once

#include <filesystem>
#include <string>

#include "base/bytes.h"

namespace cardferry {

// Why an earlier copy cannot take the card's place, told from the two files' bytes: the copy
// does not read as a card, or is a card of another form (its size, or the ECC area after every
// page) than the card, or holds exactly what the card holds. Empty when it can. A card whose
// own superblock no longer reads (a damaged card, which is what a copy is put back for) is
// judged by its size alone. `copy_name` and `card_name` are the files' names for the message.
std::string copy_refusal(ByteSpan card, ByteSpan copy, const std::string& card_name,
                         const std::string& copy_name);

// Puts an earlier copy of a card back in the card's place, as one card change: the card's
// read-only mark refuses first; the card and the copy are read whole; the copy must pass
// copy_refusal; the card as it stands is kept as one more copy (card.ps2.bakN, so that the
// restore can itself be undone); then the card file is replaced by the copy's bytes in one
// step. The copy itself is left as it is. On success `note` is "the card as it was is " and
// the new copy's name; on failure `error` says why, and the card and every copy are as they
// were (the new copy goes again when the replacement fails).
bool restore_card(const std::filesystem::path& card, const std::filesystem::path& copy,
                  std::string& note, std::string& error);

}  // namespace cardferry
