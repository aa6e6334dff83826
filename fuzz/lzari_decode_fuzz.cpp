// An LZARI stream with a cap taken from the input's first bytes: lzari_decode either gives
// exactly cap bytes or throws Bad. Anything else (a crash, a sanitizer report, another
// exception, a hang, output of another length) is a finding. The same bytes (their first
// 16 KiB, four times the ring, to keep the slower encoder from setting the pace), coded by the
// .max writer's encoder, must decode to themselves.
#include <algorithm>
#include <cstdlib>

#include "formats/lzari.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t cap = cardferry::fuzz::cap_from(data, size);
    const cardferry::Bytes stream = cardferry::fuzz::after_cap(data, size);
    try {
        if (cardferry::lzari_decode(stream, cap).size() != cap) std::abort();
    } catch (const cardferry::Bad&) {
        // A stream that runs out too early: the one way to fail.
    }
    constexpr std::size_t round_trip_len = 16384;
    const cardferry::Bytes plain(
        stream.begin(),
        stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), round_trip_len)));
    if (cardferry::lzari_decode(cardferry::lzari_encode(plain), plain.size()) != plain) {
        std::abort();
    }
    return 0;
}
