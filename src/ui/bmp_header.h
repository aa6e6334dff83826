#pragma once

// The header of the uncompressed 32-bit BMP file a window's picture is written as.
#include <cstdint>

#include "base/bytes.h"

namespace cardferry::ui {

constexpr std::uint32_t bmp_header_size = 54;  // 14 of the file header, 40 of the info header

// For a picture of w x h pixels whose rows follow from the top row down (so the height is
// stored negative) without gaps, 4 bytes a pixel. The sizes are computed in 32 bits.
Bytes bmp_header(std::int32_t w, std::int32_t h);

}  // namespace cardferry::ui
