// Telling whether a path names a file or folder looked at already.
#include <gtest/gtest.h>

#include "os/known_paths.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(KnownPaths, FindsTheSameFileOrFolderUnderAnotherName) {
    test::TempFolder temp;
    const fs::path card = temp / "Mcd001.ps2";
    const fs::path twin = temp / "Mcd002.ps2";  // same size and time, another file
    const fs::path folder = temp / "cards";
    test::write_text(card, "card bytes");
    test::write_text(twin, "card bytes");
    test::set_mtime(card, 1700000000);
    test::set_mtime(twin, 1700000000);
    fs::create_directories(folder);
    std::error_code linked;
    fs::create_hard_link(card, temp / "link.ps2", linked);

    KnownPaths known;
    known.add(card);
    known.add(folder);
    known.add(temp / "gone.ps2");

    struct Case {
        fs::path path;
        bool held;
    } cases[] = {
        {card, true},         {temp.path() / "." / "Mcd001.ps2", true},
        {folder / ".", true}, {temp / "gone.ps2", true},  // the same path, though nothing is there
        {twin, false},        {temp / "other.ps2", false},
        {temp.path(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(known.holds(c.path), c.held) << c.path;
    if (!linked) {
        EXPECT_TRUE(known.holds(temp / "link.ps2"));
    }
    EXPECT_FALSE(KnownPaths().holds(card));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
