#pragma once

#include <filesystem>
#include <string>

#include "write/change_kept.h"

namespace cardferry {

// Takes the save folder `folder` off a card image in one verified transaction with a backup
// (change_card). A card that holds no folder of that name is refused and left as it was.
// `kept`, where given, is set to the card's backup when the card was changed.
bool delete_from_card(const std::filesystem::path& card, const std::string& folder,
                      std::string& note, std::string& error, ChangeKept* kept = nullptr);

}  // namespace cardferry
