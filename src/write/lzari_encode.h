#pragma once

#include "base/bytes.h"

namespace cardferry {

// Codes bytes with LZARI exactly as the reference encoder of 1989 does (Okumura's binary-tree
// match finder and the LZARI model), so that every reader of .max files decodes them. The
// result is the coded bits packed into bytes, most significant bit first, with no length in
// front; an empty input gives an empty result.
Bytes lzari_encode(const Bytes& input);

}  // namespace cardferry
