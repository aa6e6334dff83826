#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

// The zlib codec of the .cbs body: inflate, the writer of stored blocks and Adler-32.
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

// The whole of a zlib stream whose container declares its decoded size, checked as zlib checks
// it: it must end with its last block within `size` bytes (shorter is allowed: the container's
// walk of the body judges it), and its Adler-32 trailer must match what it decoded to. Throws
// Bad with inflate_zlib's messages, and
//   "the file is damaged (it holds more than its header says)"  it decodes past `size`
//   "the file is damaged (its checksum does not match)"         the Adler-32 differs
Bytes inflate_zlib_checked(const Bytes& stream, std::size_t size);

// A zlib stream (RFC 1950) of `data` made only of stored deflate blocks of at most 65535 bytes,
// with the Adler-32 trailer. A .cbs needs a stream every reader accepts, not a small one: saves
// are a few dozen kilobytes, so nothing is compressed.
Bytes zlib_stored(const Bytes& data);

// The Adler-32 checksum of RFC 1950 (initial value 1), which a zlib stream carries at its end:
// the stored writer writes it, inflate_zlib_checked checks it.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

}  // namespace cardferry
