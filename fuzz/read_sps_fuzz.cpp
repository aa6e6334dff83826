// Any bytes as a SharkPort or X-Port file: read_sps either returns the folder or throws Bad.
// Anything else (a crash, a sanitizer report, another exception, a hang) is a finding.
#include "formats/sps.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cardferry::Bytes bytes = cardferry::fuzz::input_bytes(data, size);
    try {
        (void)cardferry::read_sps(bytes);
    } catch (const cardferry::Bad&) {
        // Damage, told in the user's words: the one way to fail.
    }
    return 0;
}
