// One file source from its bytes, as open_source reads a file: its kind told by its first
// bytes, read by that kind's reader and recognised. Nothing may escape (every Bad becomes the
// file's reason), and the source leaves either its saves or exactly one LookedAt record; a
// save that is ready carries the game's 70880 bytes. A .max file's body size is folded to at
// most 1 MiB (see fold_max_body_size).
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "sources/open_source.h"
#include "sources/recognise_saves.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cardferry::Bytes bytes = cardferry::fuzz::input_bytes(data, size);
    cardferry::fuzz::fold_max_body_size(bytes);
    std::vector<cardferry::Found> found;
    std::vector<cardferry::LookedAt> looked_at;
    constexpr std::int64_t file_time = 1041292800;
    cardferry::open_file_bytes("fuzzed.bin", bytes, file_time, found, looked_at);

    if (found.empty() == looked_at.empty()) std::abort();
    if (looked_at.size() > 1) std::abort();
    for (const cardferry::Found& f : found) {
        const bool ready = f.reason.empty();
        if (ready != (f.data.size() == cardferry::game_save_len)) std::abort();
    }
    return 0;
}
