#pragma once

#include <filesystem>
#include <string>

#include "sources/found.h"

namespace cardferry {

// Takes a found save off its source: off a card image in one transaction with a backup, or
// its folder into the Recycle Bin. A save file is the save itself and is never deleted here.
// `kept`, where given, is set to the card's backup when a card image was changed.
bool delete_save(const Found& save, std::string& note, std::string& error,
                 std::filesystem::path* kept = nullptr);

// Whether saves of a kind of source are ever deleted: all but save files.
bool is_deletable(SourceKind kind);

}  // namespace cardferry
