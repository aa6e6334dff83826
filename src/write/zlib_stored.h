#pragma once

#include <cstddef>
#include <cstdint>

#include "base/adler32.h"
#include "base/bytes.h"

namespace cardferry {

// A zlib stream (RFC 1950) of `data` made only of stored deflate blocks of at most 65535 bytes,
// with the Adler-32 trailer. A .cbs needs a stream every reader accepts, not a small one: saves
// are a few dozen kilobytes, so nothing is compressed.
Bytes zlib_stored(const Bytes& data);

}  // namespace cardferry
