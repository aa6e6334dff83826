// The Linux program's Recycle Bin: the desktop's trash, from which a file manager restores.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scoped_env.h"
#include "support/test_files.h"
#include "write/recycle_bin.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TrashOnLinux, KeepsTheItemAndWhereItCameFrom) {
    test::TempFolder tmp;
    test::ScopedEnv data_home("XDG_DATA_HOME", (tmp / "data").c_str());
    const fs::path folder = tmp / "cards" / "BASLUS-29174NR2 %x";
    fs::create_directories(folder);
    test::write_file(folder / "BASLUS-29174NR2", test::game_save());

    std::string error;
    ASSERT_TRUE(move_to_recycle_bin(folder, error)) << error;
    const fs::path trash = tmp / "data" / "Trash";
    EXPECT_EQ(test::read_file(trash / "files" / "BASLUS-29174NR2 %x" / "BASLUS-29174NR2"),
              test::game_save());
    const std::string info = text_of(trash / "info" / "BASLUS-29174NR2 %x.trashinfo");
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    EXPECT_NE(info.find("/cards/BASLUS-29174NR2%20%25x\n"), std::string::npos) << info;
    EXPECT_NE(info.find("\nDeletionDate=20"), std::string::npos) << info;

    // A second item of the same name gets a free name beside the first.
    fs::create_directories(folder);
    ASSERT_TRUE(move_to_recycle_bin(folder, error)) << error;
    EXPECT_TRUE(fs::is_directory(trash / "files" / "BASLUS-29174NR2 %x (2)"));
    EXPECT_TRUE(fs::exists(trash / "info" / "BASLUS-29174NR2 %x (2).trashinfo"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
