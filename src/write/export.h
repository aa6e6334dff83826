#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "card/save_folder.h"
#include "write/disc_table.h"

namespace cardferry {

// What an export target is: a card image to change, a folder to write the save folder into,
// or a save file to make.
enum class TargetKind {
    kind_card_image = 0,
    kind_folder = 1,
    kind_psu = 2,
    kind_max = 3,
    kind_cbs = 4,
    kind_other = 5,
};

TargetKind target_kind(const std::filesystem::path& target);

// Writes a profile's save back in PS2 form for `disc` onto a card image, into a folder, or as
// a .psu/.max/.cbs file. `replace_file` lets an existing save file be replaced; `overwrite`
// lets a save folder of the same name be replaced. The profile is only read.
bool export_save(const std::filesystem::path& game, const std::string& profile, const DiscRow& disc,
                 const std::filesystem::path& target, bool replace_file, bool overwrite,
                 std::string& note, std::string& error);

// Writes the save onto a card image in one verified transaction (removing a folder of the
// same name first when `overwrite`).
bool export_to_card(const std::filesystem::path& card, const OutSave& save, bool overwrite,
                    std::string& note, std::string& error);

// The same change made to a card image held in memory, without touching any file: the image
// with the save written, its ECC up to date, read back and found holding the save. Throws Bad
// with the reason the export would give.
Bytes export_to_card_image(Bytes image, const OutSave& save, bool overwrite);

// Whether a card image holds a save folder of the game of that name, and its time.
bool find_card_save(const std::filesystem::path& card, const std::string& folder,
                    std::int64_t& saved);

}  // namespace cardferry
