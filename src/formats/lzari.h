#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

// The LZARI codec of the .max body: its decoder and its encoder, over the model of
// lzari_model.h that they share.
namespace cardferry {

// Decodes an LZARI stream (the body of a .max file) into exactly `cap` bytes: the stream has no
// length of its own, the container's header gives it. LZARI carries no check, so damaged data
// decodes to wrong bytes; the only failure is input that runs out: reading more than 64 bytes
// past the stream's end throws Bad "the compressed data ends too early". The cap bounds the
// output's memory and the decoding time, whatever the stream holds.
Bytes lzari_decode(const Bytes& stream, std::size_t cap);
// The same over a window on bytes held elsewhere (the stream inside a whole .max file).
Bytes lzari_decode(const ByteView& stream, std::size_t cap);

// Codes bytes with LZARI exactly as the reference encoder of 1989 does (Okumura's binary-tree
// match finder and the LZARI model), so that every reader of .max files decodes them. The
// result is the coded bits packed into bytes, most significant bit first, with no length in
// front; an empty input gives an empty result.
Bytes lzari_encode(const Bytes& input);

}  // namespace cardferry
