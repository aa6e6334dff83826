#pragma once

#include <filesystem>
#include <string>

#include "base/bytes.h"

namespace cardferry {

// Writes a file of the user's asking (a window picture) whole in place of what is there, as
// every file is replaced (see write_and_replace). On failure `error` says why.
bool replace_whole_file(const std::filesystem::path& path, const Bytes& bytes, std::string& error);

}  // namespace cardferry
