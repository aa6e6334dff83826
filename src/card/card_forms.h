#pragma once

// A card's two forms: the pages' data alone, as memory-card devices and loaders keep a card,
// and every page followed by its spare area with the page's ECC, as PCSX2 keeps one.
#include <cstdint>

#include "base/bytes.h"

namespace cardferry {

// The same card with a spare area after every page of `page_len` bytes, each holding the ECC
// of its page (an erased page's too, so that every page reads as clean). A last part shorter
// than a page is no page of the card: Bad "the card image is cut short".
Bytes card_with_ecc(ByteSpan pages, std::uint32_t page_len);

// The same card without its spare areas: each page's data as its ECC gives it (a flipped bit
// set right, as the console reads it; a page beyond repair as it stands). An image that is no
// whole number of pages and spare areas: Bad "the card image is cut short".
Bytes card_without_ecc(ByteSpan image, std::uint32_t page_len);

}  // namespace cardferry
