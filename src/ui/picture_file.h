#pragma once

#include <cstdint>
#include <filesystem>

#include "base/bytes.h"

namespace cardferry::ui {

// Writes a window's picture of w x h pixels (rows from the top down, 4 bytes a pixel) as an
// uncompressed 32-bit BMP file, whole or not at all: a disk that fills up or a path that
// cannot be written leaves no file, not a cut-off one. True when the file is there.
bool write_picture_file(const std::filesystem::path& path, std::int32_t w, std::int32_t h,
                        ByteSpan pixels);

}  // namespace cardferry::ui
