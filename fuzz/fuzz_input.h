#pragma once

#include <cstddef>
#include <cstdint>

#include "card/bytes.h"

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

}  // namespace cardferry::fuzz
