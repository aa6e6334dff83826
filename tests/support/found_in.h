#pragma once

#include <filesystem>
#include <string>

#include "sources/found.h"

namespace cardferry::test {

// The save of that folder name that opening the source finds; a test fails loudly without it.
Found found_in(const std::filesystem::path& source, const std::string& folder);

}  // namespace cardferry::test
