// Every folder is listed in one order of names, whatever order the file system keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/folder_listing.h"
#include "os/text.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

std::vector<std::string> names_of(const std::vector<fs::directory_entry>& entries) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : entries)
        names.push_back(utf8_from_path(e.path().filename()));
    return names;
}

TEST(FolderListing, ListsInTheOrderOfNames) {
    // Made in the reverse of that order: tmpfs lists the newest first, which is the order made
    // here reversed, and ext4 by hash; only a sort gives the order below on every one of them.
    const std::vector<std::string> sorted = {"Card1-1.mcd",  "Card1-2.MCD", "card1-8.mcd",
                                             "Card1-10.mcd", "Card2",       "card10",
                                             "SLUS-29174",   "VMC"};
    for (const bool existing : {false, true}) {
        test::TempFolder tmp;
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
            if (it->find('.') == std::string::npos) {
                fs::create_directory(tmp / *it);
            } else {
                test::write_text(tmp / *it, "x");
            }
        }
        EXPECT_EQ(names_of(existing ? list_existing_folder(tmp.path()) : list_folder(tmp.path())),
                  sorted);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
