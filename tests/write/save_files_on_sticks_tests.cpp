// Save files written where the file system has no hard links and no refusing rename: the exFAT
// and FAT32 sticks on which PS2 players carry .psu, .max and .cbs files. The move that must not
// replace anything still refuses an existing file, and works where there is none.
#include <gtest/gtest.h>

#include "game/game_discs.h"
#include "os/faults.h"
#include "os/text.h"
#include "support/mounted_disk.h"
#include "support/outcome_calls.h"
#include "support/test_files.h"
#include "write/export.h"
#include "write/write_and_replace.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t save_time = 1041292800;

class SaveFilesOnSticks : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(4), save_time}});
        // The same exports into the test's own folder, with every feature its disk has.
        fs::create_directories(reference);
        for (const char* name : {"bob.psu", "bob.max", "bob.cbs"})
            ASSERT_TRUE(export_to(reference / name)) << error;
    }
    void TearDown() override { os::clear_faults(); }

    bool export_to(const fs::path& target) {
        note.clear();
        error.clear();
        return test::export_save({game, "Bob", game_discs()[0], target, false, false}, note, error);
    }

    // Every kind of save file exported into `folder`, each equal to the same export made into
    // the test's own folder, and a second export of each refused.
    void exports_like_anywhere_else(const fs::path& folder, const std::string& where) {
        for (const char* name : {"bob.psu", "bob.max", "bob.cbs"}) {
            const Bytes expected = test::read_file(reference / name);
            const fs::path target = folder / name;
            ASSERT_TRUE(export_to(target)) << where << ", " << name << ": " << error;
            EXPECT_EQ(test::read_file(target), expected) << where << ", " << name;
            EXPECT_FALSE(fs::exists(temporary_path(folder / name))) << where;

            EXPECT_FALSE(export_to(target)) << where << ", " << name;
            EXPECT_EQ(error, utf8_from_path(target) + " is there already") << where;
            EXPECT_EQ(test::read_file(target), expected) << where;

            // Below the export's own test, the move itself refuses the file that is there.
            EXPECT_FALSE(write_and_replace(target, test::text_bytes("other"), false, error));
            EXPECT_EQ(error,
                      "cannot put " + utf8_from_path(target) + " in place (there is such a file)")
                << where;
            EXPECT_EQ(test::read_file(target), expected) << where;
            EXPECT_FALSE(fs::exists(temporary_path(folder / name))) << where;
        }
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path reference = tmp / "reference";
    std::string note;
    std::string error;
};

TEST_F(SaveFilesOnSticks, WithoutTheRefusingRenameOrHardLinksTheMoveStillNeverReplaces) {
    struct Case {
        const char* disk;
        std::vector<os::Feature> lacking;
    };
    const Case cases[] = {
        {"a disk with everything", {}},
        {"a disk without renameat2's RENAME_NOREPLACE", {os::Feature::rename_noreplace}},
        {"a disk without it or hard links, as exFAT and FAT32",
         {os::Feature::rename_noreplace, os::Feature::hard_links}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path folder = tmp / ("stick" + std::to_string(++n));
        fs::create_directories(folder);
        for (const os::Feature f : c.lacking)
            os::take_away(f);
        exports_like_anywhere_else(folder, c.disk);
        os::clear_faults();
    }
}

TEST_F(SaveFilesOnSticks, AFailedMoveDoesNotClaimAFileIsThere) {
    os::take_away(os::Feature::rename_noreplace);
    os::take_away(os::Feature::hard_links);
    os::fail_step(os::Step::move);
    const fs::path target = tmp / "bob.psu";
    EXPECT_FALSE(write_and_replace(target, test::text_bytes("psu"), false, error));
    EXPECT_EQ(error, "cannot put " + utf8_from_path(target) + " in place");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "bob.psu")));
}

TEST_F(SaveFilesOnSticks, OnARealExfatStick) {
    std::string why_not;
    const std::unique_ptr<test::MountedDisk> stick =
        test::mount_exfat(tmp / "stick.img", tmp / "stick", 16u << 20, why_not);
    if (!stick) GTEST_SKIP() << "no exFAT stick for this test: " << why_not;
    exports_like_anywhere_else(stick->path(), "exFAT through FUSE");
    // And a card image on the stick is changed with its backup beside it.
    const fs::path card = stick->path() / "Mcd001.ps2";
    test::write_file(card, test::text_bytes("old"));
    EXPECT_TRUE(write_and_replace(card, test::text_bytes("new"), true, error)) << error;
    EXPECT_EQ(test::read_file(card), test::text_bytes("new"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
