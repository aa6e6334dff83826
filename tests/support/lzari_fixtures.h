#pragma once

#include <string>
#include <vector>

namespace cardferry::test {

// The names NAME of the pairs NAME.in / NAME.lzari that the reference LZARI program made among
// the fixtures, sorted.
std::vector<std::string> lzari_fixture_names();

}  // namespace cardferry::test
