// The picture file of a window: whole, or no file at all.
#include <gtest/gtest.h>

#include "os/faults.h"
#include "support/test_files.h"
#include "ui/bmp_header.h"
#include "ui/picture_file.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(PictureFile, IsTheHeaderFollowedByThePixels) {
    test::TempFolder dir;
    const Bytes pixels(3 * 2 * 4, 0x5A);
    ASSERT_TRUE(write_picture_file(dir / "shot.bmp", 3, 2, pixels));
    Bytes expected = bmp_header(3, 2);
    expected.insert(expected.end(), pixels.begin(), pixels.end());
    EXPECT_EQ(test::read_file(dir / "shot.bmp"), expected);
}

// A disk that fills up, or a file that cannot be made or closed: no picture is left, not even a
// cut-off one, and nothing beside it either.
TEST(PictureFile, AWriteThatFailsLeavesNoFile) {
    test::TempFolder dir;
    const Bytes pixels(64 * 64 * 4, 7);
    for (const os::Step step :
         {os::Step::create, os::Step::write, os::Step::flush, os::Step::close, os::Step::move}) {
        os::fail_step(step);
        EXPECT_FALSE(write_picture_file(dir / "shot.bmp", 64, 64, pixels))
            << static_cast<int>(step);
        os::clear_faults();
        EXPECT_TRUE(fs::is_empty(dir.path())) << static_cast<int>(step);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
