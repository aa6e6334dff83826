// The extension a name typed into the save dialog ends up with.
#include <gtest/gtest.h>

#include "ui/save_file_types.h"

namespace cardferry::ui {
namespace {

namespace fs = std::filesystem;

TEST(SaveFileExtension, KeepsAKnownExtensionElseAppendsTheChosenTypes) {
    const fs::path dir = fs::path("saves.old");
    struct Case {
        fs::path typed;
        int type;
        fs::path written;
    } cases[] = {
        {"mysave.TXT", 2, "mysave.TXT.max"},
        {"MYSAVE.CBS", 1, "MYSAVE.CBS"},
        {"mysave.psu", 3, "mysave.psu"},
        {"mysave.Max", 1, "mysave.Max"},
        {"mysave", 1, "mysave.psu"},
        {"mysave", 2, "mysave.max"},
        {"mysave", 3, "mysave.cbs"},
        {"mysave", 0, "mysave.psu"},
        {"mysave", 7, "mysave.psu"},
        {"mysave.", 3, "mysave..cbs"},
        {"mysave.psu2", 1, "mysave.psu2.psu"},
        {dir / "mysave", 2, dir / "mysave.max"},
        {fs::path("x.psu") / "mysave", 1, fs::path("x.psu") / "mysave.psu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(with_save_file_extension(c.typed, c.type), c.written)
            << c.typed << " with type " << c.type;
    }
}

TEST(SaveFileTypes, OfferedInOrderWithTheirPatterns) {
    ASSERT_EQ(std::size(save_file_types), 3u);
    EXPECT_STREQ(save_file_types[0].name, "EMS / uLaunchELF save (*.psu)");
    EXPECT_STREQ(save_file_types[1].name, "Max Drive save (*.max)");
    EXPECT_STREQ(save_file_types[2].name, "CodeBreaker save (*.cbs)");
    for (const SaveFileType& t : save_file_types) {
        EXPECT_EQ(std::string("*") + t.extension, t.pattern);
    }
}

}  // namespace
}  // namespace cardferry::ui
