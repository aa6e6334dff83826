/*
 * Checks the move to the Recycle Bin by its result, its message and what is left at the path: a
 * folder that goes, a path that is missing and a move made to fail by an injected fault.
 */
#include "write/recycle_bin.h"

#include <gtest/gtest.h>

#include "os/faults.h"
#include "os/text.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(RecycleBin, TakesAFolderWithItsFiles) {
    test::TempFolder tmp;
    test::TempFolder trash;  // where the Linux program keeps the desktop's trash
    test::ScopedEnv data_home("XDG_DATA_HOME", utf8_from_path(trash.path()).c_str());
    const fs::path folder = tmp / "BASLUS-29174NR2";
    fs::create_directories(folder);
    test::write_file(folder / "BASLUS-29174NR2", test::game_save());
    test::write_text(folder / "icon.sys", "icon");
    // A marker: a successful move must leave the caller's error text alone.
    std::string error = "untouched";
    ASSERT_TRUE(move_to_recycle_bin(folder, error)) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(fs::exists(folder));
}

TEST(RecycleBin, AMissingPathIsNamedAbsolutely) {
    test::TempFolder tmp;
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is removed.
    const fs::path before = fs::current_path();
    fs::current_path(tmp.path());
    std::string error;
    const bool moved = move_to_recycle_bin("missing-folder", error);
    fs::current_path(before);
    EXPECT_FALSE(moved);
    EXPECT_EQ(error, "cannot move " + utf8_from_path(fs::absolute(tmp / "missing-folder")) +
                         " to the Recycle Bin");
}

TEST(RecycleBin, ARefusingShellLeavesThePath) {
    test::TempFolder tmp;
    test::write_text(tmp / "Mcd001.ps2", "card");
    // The refusal is injected at the recycle step, and the file must still be at its path
    // afterwards.
    os::fail_step(os::Step::recycle);
    std::string error;
    EXPECT_FALSE(move_to_recycle_bin(tmp / "Mcd001.ps2", error));
    os::clear_faults();
    EXPECT_EQ(error, "cannot move " + utf8_from_path(tmp / "Mcd001.ps2") + " to the Recycle Bin");
    EXPECT_TRUE(fs::exists(tmp / "Mcd001.ps2"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
