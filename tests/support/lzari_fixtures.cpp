/*
 * Lists the fixtures' lzari folder for inputs that have a stream beside them, then reads both
 * halves of each, so a new pair is picked up without a change here.
 */
#include "support/lzari_fixtures.h"

#include <algorithm>
#include <filesystem>

#include "os/text.h"
#include "support/test_files.h"

namespace cardferry::test {

std::vector<std::string> lzari_fixture_names() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fixture("lzari"))) {
        if (entry.path().extension() != ".in") continue;
        fs::path paired = entry.path();
        paired.replace_extension(".lzari");
        // The pair reader opens both files, so an input alone is passed over.
        if (fs::is_regular_file(paired)) names.push_back(utf8_from_path(entry.path().stem()));
    }
    // A directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<LzariPair> lzari_fixture_pairs() {
    std::vector<LzariPair> pairs;
    for (const std::string& name : lzari_fixture_names()) {
        pairs.push_back({name, read_file(fixture("lzari/" + name + ".in")),
                         read_file(fixture("lzari/" + name + ".lzari"))});
    }
    return pairs;
}

}  // namespace cardferry::test
