#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "card/save_folder.h"

namespace cardferry {

// Whether a new card image made under a lowered extension carries the ECC spare area after
// every page, as the table of file kinds says (.ps2 and .vm2 do; .mcd, .mc2, .bin and .vmc hold
// the pages' data alone); none for an extension no card is made under.
std::optional<bool> new_card_ecc_for(const std::string& extension);

// A new card holding the save: formatted in memory at `formatted_at`, the save added by the
// card writer and the result read back and tested as every card change is. Throws Bad with the
// writer's or the test's reason.
Bytes new_card_image(const OutSave& save, bool with_ecc, std::int64_t formatted_at);

// Makes that card at `card`, where nothing may be: the card is written beside it and moved into
// place without replacing anything, so a file that appeared meanwhile stays as it is and the
// export says it is there. No backup is made: there was no card before. On failure `error`
// says why and nothing is left.
bool make_new_card(const std::filesystem::path& card, const OutSave& save, bool with_ecc,
                   std::int64_t formatted_at, std::string& error);

}  // namespace cardferry
