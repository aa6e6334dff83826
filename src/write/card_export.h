#pragma once

// The card change of an export: the save written onto a card image, in a file or in memory.
// The export and the making of a new card both make it; neither calls the other.
#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "card/save_folder.h"
#include "write/change_kept.h"

namespace cardferry {

// Writes the save onto a card image in one verified transaction (removing a folder of the
// same name first when `overwrite`).
bool export_to_card(const std::filesystem::path& card, const OutSave& save, bool overwrite,
                    std::string& note, std::string& error, ChangeKept* kept = nullptr);
// The same onto a card read before, changed from the bytes read unless the file has changed.
struct CardOnDisk;
bool export_to_card(CardOnDisk card, const OutSave& save, bool overwrite, std::string& note,
                    std::string& error, ChangeKept* kept = nullptr);

// The same change made to a card image held in memory, without touching any file: the image
// with the save written, its ECC up to date, read back and found holding the save. Throws Bad
// with the reason the export would give.
Bytes export_to_card_image(Bytes image, const OutSave& save, bool overwrite);

}  // namespace cardferry
