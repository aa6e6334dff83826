// A card image: read_card either returns the game's folders or throws Bad. Anything else (a
// crash, a sanitizer report, another exception, a hang) is a finding, and so is a folder the
// reader should not have kept: every one is named like a game folder and holds at most its
// main files.
#include <cstdlib>

#include "card/card_reader.h"
#include "fuzz_input.h"
#include "game/game_folder_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cardferry::Bytes image = cardferry::fuzz::input_bytes(data, size);
    try {
        for (const cardferry::SaveFolder& folder : cardferry::read_card(image)) {
            if (!cardferry::is_game_folder_name(folder.name)) std::abort();
            for (const cardferry::SaveFile& file : folder.files) {
                if (file.name != folder.name) std::abort();
            }
        }
    } catch (const cardferry::Bad&) {
        // Damage, told in the user's words: the one way to fail.
    }
    return 0;
}
