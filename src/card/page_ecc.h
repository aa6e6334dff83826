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

}  // namespace cardferry
