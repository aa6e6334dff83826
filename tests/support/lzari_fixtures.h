#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

namespace cardferry::test {

// The names NAME of the pairs NAME.in / NAME.lzari that the reference LZARI program made among
// the fixtures, sorted.
std::vector<std::string> lzari_fixture_names();

// A reference pair: the input and the stream the reference program made of it.
struct LzariPair {
    std::string name;
    Bytes plain;
    Bytes stream;
};

// Every reference pair, read from the fixtures.
std::vector<LzariPair> lzari_fixture_pairs();

}  // namespace cardferry::test
