// A Windows path found on a disk whose names have a case, as wine finds it.
#include "os/path_case.h"

#include <gtest/gtest.h>

#include "os/text.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Where names have no case (Windows, and wine's drives), every path is there as written.
bool names_have_case(const fs::path& folder_with_games) {
    return !fs::exists(folder_with_games / "games");
}

TEST(PathCase, EachNameAsWrittenOrElseItsFolderEntryOfAnyCase) {
    test::TempFolder tmp;
    const fs::path c = tmp / "drive_c";
    fs::create_directories(c / "Games" / "Roadvex Nightrun 2" / "data");
    fs::create_directories(c / "Users" / "deck");
    struct Case {
        const char* written;
        fs::path found;
    } cases[] = {
        {"Games/Roadvex Nightrun 2", c / "Games" / "Roadvex Nightrun 2"},
        {"games/roadvex nightrun 2/DATA", c / "Games" / "Roadvex Nightrun 2" / "data"},
        {"GAMES/ROADVEX NIGHTRUN 2", c / "Games" / "Roadvex Nightrun 2"},
        // From the first name that is not there, the rest as written.
        {"games/Nothing/roadvex", c / "Games" / "Nothing" / "roadvex"},
        {"users/DECK/", c / "Users" / "deck" / ""},
        {"", c},
    };
    for (const Case& each : cases) {
        const fs::path written(each.written);
        const fs::path expected = names_have_case(c) ? each.found
                                  : written.empty()  ? c
                                                     : c / written;
        EXPECT_EQ(find_without_case(c, fs::path(each.written)), expected) << each.written;
    }
}

// Two entries that differ in case alone, neither as written: the first in name order, as
// every listing of the program orders them (BOB before Bob), whatever order the disk lists
// them in.
TEST(PathCase, OfTwoEntriesOfOtherCaseTheFirstInNameOrder) {
    test::TempFolder tmp;
    fs::create_directories(tmp / "Games" / "Bob");
    fs::create_directories(tmp / "Games" / "BOB");
    const fs::path found = find_without_case(tmp.path(), fs::path("Games") / "bob");
    EXPECT_EQ(found, names_have_case(tmp.path()) ? tmp / "Games" / "BOB" : tmp / "Games" / "bob");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
