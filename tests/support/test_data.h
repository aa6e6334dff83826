#pragma once

#include <filesystem>
#include <string>

#include "base/bytes.h"

namespace cardferry::test {

// A file under the project's own tests/data folder (made by the scripts there and committed),
// reached through drive Z: under wine.
std::filesystem::path test_data(const std::string& relative);
Bytes read_test_data(const std::string& relative);

}  // namespace cardferry::test
