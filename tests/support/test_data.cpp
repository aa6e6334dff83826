/*
 * Finds files by relative name under CARDFERRY_TEST_DATA; reading goes through read_file, which
 * throws if one cannot be opened.
 */
#include "support/test_data.h"

#include "os/text.h"
#include "support/test_files.h"

namespace cardferry::test {

std::filesystem::path test_data(const std::string& relative) {
    return std::filesystem::path(CARDFERRY_TEST_DATA) / path_from_utf8(relative);
}

Bytes read_test_data(const std::string& relative) {
    return read_file(test_data(relative));
}

}  // namespace cardferry::test
