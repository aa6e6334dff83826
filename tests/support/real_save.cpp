/*
 * Compares a save folder with a fixed table of names, sizes and digests, in the table's order.
 */
#include "support/real_save.h"

#include <gtest/gtest.h>

#include "support/md5_hex.h"

namespace cardferry::test {

void expect_the_real_save(const SaveFolder& folder, const char* main_md5) {
    EXPECT_EQ(folder.name, "BESCES-50501REZ");
    // ASSERT leaves the function on failure, so the loop below cannot index past the files.
    ASSERT_EQ(folder.files.size(), 3u);
    const struct {
        const char* name;
        std::size_t size;
        const char* md5;
    } expected[] = {
        {"icon.sys", 964, "ec745a2223c24d194f35c7524d5f779a"},
        {"rez.ico", 46360, "edf4f59ce06c0aee0f693bd3d6895f06"},
        {"BESCES-50501REZ", 3072, main_md5},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        // Adds the file's name to a failure message from this round.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(folder.files[i].name, expected[i].name);
        EXPECT_EQ(folder.files[i].data.size(), expected[i].size);
        EXPECT_EQ(md5_hex(folder.files[i].data), expected[i].md5);
    }
}

}  // namespace cardferry::test
