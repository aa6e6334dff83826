#pragma once

#include "card/save_folder.h"

namespace cardferry::test {

// The one real save of another game that the fixtures hold in containers (.psu, .max,
// .cbs, made by other tools): checks, as gtest expectations, that `folder` is it, with the
// names, sizes and MD5 digests of its three files that the fixtures list. The .psv fixture
// holds another save of that game: its main file's digest is given.
constexpr char the_real_main_md5[] = "5388344a2d4bb429b9a18ff683a8a691";
void expect_the_real_save(const SaveFolder& folder, const char* main_md5 = the_real_main_md5);

}  // namespace cardferry::test
