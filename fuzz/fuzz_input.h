#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "formats/max_format.h"

namespace cardferry::fuzz {

// The bytes libFuzzer hands over, copied into the buffer type every reader takes, so that
// AddressSanitizer sees the buffer's real end.
inline Bytes input_bytes(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? Bytes() : Bytes(data, data + size);
}

// The decoders' targets take their cap from the input's first three bytes (little-endian),
// folded into 0 to max_cap, so that the fuzzer explores caps below, at and above what the
// stream decodes to without ever asking for more memory than a save file could.
constexpr std::size_t cap_bytes = 3;
constexpr std::size_t max_cap = std::size_t{1} << 20;  // 1 MiB

inline std::size_t cap_from(const std::uint8_t* data, std::size_t size) {
    std::size_t cap = 0;
    for (std::size_t i = 0; i < cap_bytes && i < size; ++i)
        cap |= std::size_t{data[i]} << (8 * i);
    return cap % (max_cap + 1);
}

inline Bytes after_cap(const std::uint8_t* data, std::size_t size) {
    return size <= cap_bytes ? Bytes() : Bytes(data + cap_bytes, data + size);
}

// A .max header may ask for a body of up to 64 MiB, and LZARI decodes a stream of one
// repeated byte at some 580 bytes of body per byte of stream: a 200 KB file of 0xFF bytes took
// 0.9 s natively, and 16 s under the fuzz build's instrumentation, far past its 2 s limit.
// The targets that read .max files therefore fold a body size between 1 MiB and 64 MiB into
// 1 MiB, as the decoder's own target caps it; sizes above 64 MiB, which the reader refuses
// before decoding, are left as they are. The decoding is the same code for every size.
inline void fold_max_body_size(Bytes& file) {
    namespace mf = max_format;
    const ByteView v(file, "");
    if (!v.starts_with(mf::magic, mf::magic_len) || !v.has(mf::body_size, 4)) return;
    const std::uint32_t body = v.u32(mf::body_size);
    if (body > max_cap && body <= mf::max_body_size) {
        put_u32(file, mf::body_size, static_cast<std::uint32_t>(body % (max_cap + 1)));
    }
}

}  // namespace cardferry::fuzz
