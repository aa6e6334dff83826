// A zlib stream with a cap taken from the input's first bytes: inflate_zlib either gives at
// most cap bytes or throws Bad. Anything else (a crash, a sanitizer report, another exception,
// a hang, output beyond the cap) is a finding. The same bytes in the stored blocks the .cbs
// writer makes must inflate to themselves.
#include <cstdlib>

#include "fuzz_input.h"
#include "sources/inflate.h"
#include "write/zlib_stored.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t cap = cardferry::fuzz::cap_from(data, size);
    const cardferry::Bytes stream = cardferry::fuzz::after_cap(data, size);
    try {
        if (cardferry::inflate_zlib(stream, cap).size() > cap) std::abort();
    } catch (const cardferry::Bad&) {
        // Not zlib, cut short or damaged: the three ways to fail.
    }
    if (cardferry::inflate_zlib(cardferry::zlib_stored(stream), stream.size()) != stream) {
        std::abort();
    }
    return 0;
}
