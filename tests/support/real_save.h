#pragma once

#include "card/save_folder.h"

namespace cardferry::test {

// The one real save of another game that the fixtures hold in three containers (.psu, .max,
// .cbs, made by other tools): checks, as gtest expectations, that `folder` is it, with the
// names, sizes and MD5 digests of its three files that the fixtures list.
void expect_the_real_save(const SaveFolder& folder);

}  // namespace cardferry::test
