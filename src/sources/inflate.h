#pragma once

#include <cstddef>

#include "base/bytes.h"

namespace cardferry {

// Decodes a zlib stream (RFC 1950 framing around RFC 1951 deflate) into at most `cap` bytes:
// decoding stops when the output reaches the cap, or earlier when the last block ends. The
// Adler-32 trailer is neither read nor checked, and bytes after the last block are ignored.
// Throws Bad with one of:
//   "not zlib data"                      the two header bytes are not a deflate zlib header
//                                        without a preset dictionary
//   "the compressed data ends too early" the input runs out where more is needed
//   "the compressed data is damaged"     any structural fault of the deflate data
Bytes inflate_zlib(const Bytes& stream, std::size_t cap);

}  // namespace cardferry
