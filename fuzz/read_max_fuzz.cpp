// Any bytes as a .max file: read_max either returns the folder or throws Bad. Anything else
// (a crash, a sanitizer report, another exception, a hang) is a finding. The body size is
// folded to at most 1 MiB (see fold_max_body_size).
#include "formats/max.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cardferry::Bytes bytes = cardferry::fuzz::input_bytes(data, size);
    cardferry::fuzz::fold_max_body_size(bytes);
    try {
        (void)cardferry::read_max(bytes);
    } catch (const cardferry::Bad&) {
        // Damage, told in the user's words: the one way to fail.
    }
    return 0;
}
