// An LZARI stream with a cap taken from the input's first bytes: lzari_decode either gives
// exactly cap bytes or throws Bad. Anything else (a crash, a sanitizer report, another
// exception, a hang, output of another length) is a finding.
#include <cstdlib>

#include "fuzz_input.h"
#include "sources/lzari.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t cap = cardferry::fuzz::cap_from(data, size);
    const cardferry::Bytes stream = cardferry::fuzz::after_cap(data, size);
    try {
        if (cardferry::lzari_decode(stream, cap).size() != cap) std::abort();
    } catch (const cardferry::Bad&) {
        // A stream that runs out too early: the one way to fail.
    }
    return 0;
}
