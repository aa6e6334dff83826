// What a delete would do, told before anything changes: the one rule of what may be deleted,
// the refusal of a card that may not be changed, the backup and the PCSX2 question of a card.
#include "actions/delete_plan.h"

#include <gtest/gtest.h>

#include "os/os.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Sets only the kind, the path and the folder's name; the rest of Found keeps its defaults, so the
// plans below are made from these three.
Found found_in(SourceKind kind, const fs::path& path) {
    Found f;
    f.kind = kind;
    f.path = path;
    f.folder = "BASLUS-29174NR2";
    return f;
}

TEST(DeletePlan, TellsEachKindOfSourceWhatItsDeleteWouldDo) {
    test::TempFolder tmp;
    const fs::path card = tmp / "Mcd001.ps2";
    test::write_file(card, test::CardBuilder(test::layout_for(1024)).image());
    // The callback counts its calls and always answers yes, so a row can tell both whether the
    // question was asked and whether the answer reached the plan.
    int asked = 0;
    const auto pcsx2 = [&asked] {
        ++asked;
        return true;
    };
    // Only the card image expects a backup and the PCSX2 question. The save file cannot be
    // deleted, yet its refusal stays empty: `possible` alone tells that. The save folder and the
    // save file are never created here, so their rows rest on the kind, not on what is on disk.
    const struct {
        SourceKind kind;
        fs::path path;
        bool possible;
        fs::path backup;
        bool pcsx2_asked;
    } cases[] = {
        {SourceKind::card_image, card, true, tmp / "Mcd001.ps2.bak", true},
        {SourceKind::folder_card, tmp.path(), true, {}, false},
        {SourceKind::save_folder, tmp / "BASLUS-29174NR2", true, {}, false},
        {SourceKind::save_file, tmp / "save.psu", false, {}, false},
    };
    for (const auto& c : cases) {
        // Reset for each row, or the card's one call would be counted against the rows after it.
        asked = 0;
        const Found save = found_in(c.kind, c.path);
        const DeletePlan plan = plan_delete(save, pcsx2);
        EXPECT_EQ(may_be_deleted(save), c.possible) << c.path;
        EXPECT_EQ(plan.possible, c.possible) << c.path;
        EXPECT_EQ(plan.refusal, "") << c.path;
        EXPECT_EQ(plan.backup, c.backup) << c.path;
        EXPECT_EQ(plan.pcsx2_running, c.pcsx2_asked) << c.path;
        EXPECT_EQ(asked, c.pcsx2_asked ? 1 : 0) << c.path;
    }
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));  // only told, never made
}

TEST(DeletePlan, ACardThatMayNotBeChangedIsRefusedBeforeAnythingIsAsked) {
    test::TempFolder tmp;
    const fs::path card = tmp / "Mcd001.ps2";
    test::write_file(card, test::CardBuilder(test::layout_for(1024)).image());
    fs::permissions(card, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Makes sure the system really sees the card as read-only; otherwise the expectations below
    // would be judging an ordinary card.
    ASSERT_TRUE(os::is_read_only(card));
    bool asked = false;
    const DeletePlan plan = plan_delete(found_in(SourceKind::card_image, card), [&asked] {
        asked = true;
        return true;
    });
    // `possible` stays true because a card image is a kind that may be deleted from; it is
    // `refusal` that stops this one. A caller must look at both.
    EXPECT_TRUE(plan.possible);
    EXPECT_EQ(plan.refusal, "Mcd001.ps2 is read-only (nothing was changed)");
    EXPECT_FALSE(asked);
    EXPECT_FALSE(plan.pcsx2_running);
    EXPECT_EQ(plan.backup, fs::path());
    // Write permission is given back before `tmp` is destroyed, since a read-only file can resist
    // removal on Windows.
    fs::permissions(card, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
