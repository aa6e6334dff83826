// Any bytes as a .psu file: read_psu either returns the folder or throws Bad.
// Anything else (a crash, a sanitizer report, another exception, a hang) is a finding.
#include "formats/psu.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cardferry::Bytes bytes = cardferry::fuzz::input_bytes(data, size);
    try {
        (void)cardferry::read_psu(bytes);
    } catch (const cardferry::Bad&) {
        // Damage, told in the user's words: the one way to fail.
    }
    return 0;
}
