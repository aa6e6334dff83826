#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace cardferry {

// Size of the spare area that follows a page of page_len data bytes on a card with ECC:
// 4 bytes for each started 128 bytes.
std::size_t spare_area_len(std::uint32_t page_len);

// The spare area of one page: three ECC bytes (column parity, two line parities) for each whole
// 128-byte chunk, then zeros up to spare_area_len.
Bytes page_ecc(const std::uint8_t* page, std::uint32_t page_len);

// What a page's data turned out to be when checked against its ECC.
enum class EccCheck {
    clean,          // every chunk agrees with its ECC bytes
    corrected,      // one flipped bit in a chunk's data (now set right) or in its ECC bytes
    uncorrectable,  // a chunk with more than one flipped bit: its data cannot be trusted
};

// Checks the `page_len` data bytes of a page against its spare area as the PS2's card driver
// does, and sets right in place a single flipped data bit in each 128-byte chunk. `spare` holds
// at least spare_area_len(page_len) bytes. An uncorrectable page is left as it was.
EccCheck correct_page(std::uint8_t* page, std::uint32_t page_len, const std::uint8_t* spare);

// The same judgement without touching the page: a reader that finds a page clean, as nearly
// every page is, hands the image's own bytes on and copies only a page to set right.
EccCheck check_page(const std::uint8_t* page, std::uint32_t page_len, const std::uint8_t* spare);

}  // namespace cardferry
