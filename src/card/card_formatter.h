#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"

namespace cardferry {

// A fresh 8 MiB memory card as a console formats it: the superblock, the indirect FAT and the
// FAT, a root directory holding only its "." and ".." entries, every allocatable cluster free.
// The erase blocks the format writes hold their data (0xFF where nothing was put) and, with
// ECC, the spare area of every page; the rest of the card is erased flash, 0xFF spare areas
// included. Without ECC, page 1 (the second half of the superblock's cluster) holds zeros, so
// that tools which tell the form from the content do not take the card for one with ECC. With ECC
// the image is 8,650,752 bytes (a 16-byte spare area after every 512-byte page), without it the
// 8,388,608 bytes of the pages' data. The root's entries carry the time `formatted_at` (Unix
// seconds).
Bytes format_card(bool with_ecc, std::int64_t formatted_at);

// A card never formatted that an export can format: erased flash, every byte 0xFF, of the size of
// a card that format_card makes, with ECC or without. Its form when it is one (true with ECC),
// none otherwise.
std::optional<bool> erased_card_form(ByteSpan image);

// A card never formatted of any size (other programs make larger ones): at least as large as the
// data of the card format_card makes, its first page erased flash.
bool is_erased_card(ByteSpan image);

// Whether a file that begins with `head` may be a card never formatted: its first byte is erased
// flash. A look at the start before the whole file is read for erased_card_form.
bool starts_erased(ByteSpan head);

}  // namespace cardferry
