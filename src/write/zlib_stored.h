#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace cardferry {

// A zlib stream (RFC 1950) of `data` made only of stored deflate blocks of at most 65535 bytes,
// with the Adler-32 trailer. A .cbs needs a stream every reader accepts, not a small one: saves
// are a few dozen kilobytes, so nothing is compressed.
Bytes zlib_stored(const Bytes& data);

// The Adler-32 checksum of RFC 1950.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

}  // namespace cardferry
