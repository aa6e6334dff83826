// A zlib stream with a cap taken from the input's first bytes: inflate_zlib either gives at
// most cap bytes or throws Bad. Anything else (a crash, a sanitizer report, another exception,
// a hang, output beyond the cap) is a finding. The same bytes in the stored blocks the .cbs
// writer makes must inflate to themselves, checked as the .cbs reader checks them. A stream that
// passes the whole check gives what inflate_zlib gives.
#include <cstdlib>

#include "formats/zlib.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t cap = cardferry::fuzz::cap_from(data, size);
    const cardferry::Bytes stream = cardferry::fuzz::after_cap(data, size);
    try {
        if (cardferry::inflate_zlib(stream, cap).size() > cap) std::abort();
    } catch (const cardferry::Bad&) {
        // Not zlib, cut short or damaged: the three ways to fail.
    }
    try {
        const cardferry::Bytes checked = cardferry::inflate_zlib_checked(stream, cap);
        if (checked.size() > cap || checked != cardferry::inflate_zlib(stream, cap)) std::abort();
    } catch (const cardferry::Bad&) {
        // The ways above, a stream longer than the cap, or a checksum that differs.
    }
    const cardferry::Bytes stored = cardferry::zlib_stored(stream);
    if (cardferry::inflate_zlib(stored, stream.size()) != stream ||
        cardferry::inflate_zlib_checked(stored, stream.size()) != stream) {
        std::abort();
    }
    return 0;
}
