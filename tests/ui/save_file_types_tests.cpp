// The extension a name typed into the save dialog ends up with.
#include <gtest/gtest.h>

#include "ui/save_file_types.h"

#include "sources/file_kinds.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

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

// What the user typed, whatever extension the system's dialog added to it on the way.
TEST(SaveFileExtension, TheNameTypedNotTheOneTheDialogMadeOfIt) {
    const fs::path dir = fs::path("saves");
    struct Case {
        fs::path handed_back;
        const char* name_field;
        fs::path typed;
    } cases[] = {
        {dir / "carl.max.psu", "carl.max", dir / "carl.max"},
        {dir / "CARL.CBS.psu", "CARL.CBS", dir / "CARL.CBS"},
        {dir / "newD.mcd.ps2", "newD.mcd", dir / "newD.mcd"},
        // The name field holding a whole path.
        {dir / "carl2.cbs.max", "Z:\\saves\\carl2.cbs", dir / "carl2.cbs"},
        {dir / "carl2.cbs.max", "/saves/carl2.cbs", dir / "carl2.cbs"},
        // Nothing added: what was handed back.
        {dir / "carl.max", "carl.max", dir / "carl.max"},
        {dir / "mysave.psu", "mysave", dir / "mysave"},
        {dir / "other.psu", "mysave", dir / "other.psu"},
        {dir / "mysaves.psu", "mysave", dir / "mysaves.psu"},
        {dir / "carl.max", "", dir / "carl.max"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed_path(c.handed_back, c.name_field), c.typed) << c.handed_back;
}

// The save dialogs offer every kind the export writes, each in one entry named with its
// patterns, and nothing else: the save files in one dialog, the new cards in the other.
TEST(SaveFileTypes, OfferEveryWrittenKindOnceWithItsPatterns) {
    for (const bool cards : {false, true}) {
        const std::vector<SaveFileType>& types = cards ? new_card_types() : save_file_types();
        const FileRole role = cards ? FileRole::card_image : FileRole::save_file;
        ASSERT_FALSE(types.empty());
        std::string all_patterns;
        for (const SaveFileType& t : types) {
            EXPECT_EQ(t.pattern.rfind("*" + t.extension, 0), 0u) << t.name;
            EXPECT_NE(t.name.find(" (*."), std::string::npos) << t.name;
            all_patterns += t.pattern + ";";
        }
        for (const FileKind& kind : file_kinds) {
            if (kind.role != role) continue;
            const bool offered =
                all_patterns.find(std::string("*") + kind.extension + ";") != std::string::npos;
            EXPECT_EQ(offered, kind.writable && kind.offered_as[0] != '\0') << kind.extension;
        }
    }
    EXPECT_EQ(save_file_types().at(0).name, "EMS / uLaunchELF save (*.psu)");
    EXPECT_EQ(new_card_types().at(1).name, "New memory card image without ECC (*.mcd; *.bin)");
    EXPECT_EQ(new_card_types().at(1).pattern, "*.mcd;*.bin");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
