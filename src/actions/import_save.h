#pragma once

#include <filesystem>
#include <string>

#include "sources/found.h"

namespace cardferry {

// How an import ended. A refused name is a whole sentence for the user; a profile that could
// not be made has a lower-case reason. `name` is the cleaned name either way.
struct ImportOutcome {
    enum class Result { made, refused, failed };
    Result result = Result::failed;
    std::string name;
    std::string message;
};

// Makes a new profile of the game from a found save: the name is cleaned and checked against
// the rules and the profiles there, then the profile is made. Nothing existing is changed.
ImportOutcome import_save(const std::filesystem::path& game, const std::string& name,
                          const Found& save);

}  // namespace cardferry
