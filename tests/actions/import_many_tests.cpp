// The import of many saves at once: its plan, the names a player types into it, a save that
// fails among others, and the undo that takes back what it made and nothing else.
#include "actions/import_many.h"

#include <gtest/gtest.h>

#include "os/faults.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The day in the names the plan gives, such as US 2003-01-05, comes from this time.
constexpr std::int64_t jan5 = 1041800040;  // 2003-01-05 20:54 UTC

// Builds a found save with just the fields these tests need. The folder decides the region in the
// planned name (BASLUS gives US, BESLES gives EU, BKSLPM gives KR). The seed decides the bytes, so
// two calls with one seed make the same save. A saved time of 0 leads to a name with "undated" in
// place of a day.
Found ready(const char* folder, std::uint32_t seed, std::int64_t saved = jan5) {
    Found f;
    f.folder = folder;
    f.data = test::game_save(seed);
    f.saved = saved;
    return f;
}

// Every file below the folder with its bytes, to compare a folder before and after.
std::map<std::string, Bytes> tree(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        // A folder goes in with no bytes, so one left behind empty still makes two trees differ.
        files[name] = entry.is_regular_file() ? test::read_file(entry.path()) : Bytes{};
    }
    return files;
}

// Each test gets its own game folder with two profiles, and five found saves chosen to meet them:
// one new, one that Bob has, one whose planned name is taken, a repeat of the first, and one
// without a date.
class ImportManyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(
            game, {{"Bob", test::game_save(2)}, {"eu 2003-01-05", test::game_save(9)}});
    }
    // Numbers the saves from 1 in their order. The list holds pointers into the fixture's saves,
    // so that vector must not be changed while a list or a plan made from it is in use.
    std::vector<NumberedSave> numbered() const {
        std::vector<NumberedSave> list;
        for (const Found& f : saves)
            list.push_back({&f, list.size() + 1});
        return list;
    }
    // Runs even when an ASSERT ended the test early, so a fault set for one test cannot fail a
    // write in the next.
    void TearDown() override { os::clear_faults(); }

    // Must stay declared before game, whose initializer uses it: members are initialized in the
    // order of their declaration.
    test::TempFolder tmp;
    fs::path game = tmp / "game";
    std::vector<Found> saves = {ready("BASLUS-29174NR2", 1), ready("BESLES-58246NR2", 2),
                                ready("BESLES-58246NR2", 3), ready("BASLUS-29174NR2", 1),
                                ready("BKSLPM-64410NR2", 4, 0)};
};

TEST_F(ImportManyTest, ThePlanNamesEachSaveOrTheProfileThatHasIt) {
    const ImportPlan plan = plan_import(game, numbered(), "");
    ASSERT_EQ(plan.saves.size(), 5u);
    // Pairs of had_by and name, of which just one is filled: a save that some profile has gets no
    // name, and a save to be made has no holder.
    const std::pair<const char*, const char*> expected[] = {
        {"", "US 2003-01-05"},   {"Bob", ""},  // Bob has it
        {"", "EU 2003-01-05 2"},               // eu 2003-01-05 is taken, in another case
        {"US 2003-01-05", ""},  // the same save as the first: the first's new profile
        {"", "KR undated"},
    };
    for (std::size_t i = 0; i < plan.saves.size(); ++i) {
        EXPECT_EQ(plan.saves[i].had_by, expected[i].first) << i;
        EXPECT_EQ(plan.saves[i].name, expected[i].second) << i;
        EXPECT_EQ(plan.saves[i].number, i + 1);
    }
}

// Checks names typed for the first save, index 0, whose planned name is US 2003-01-05. Keeping
// that name is no clash, while the fifth save's name and the existing profiles' names are refused
// whatever their case. "Sixteen letters!" is one character over the limit of 15.
TEST_F(ImportManyTest, ANameTypedIsCheckedAgainstTheRulesTheProfilesAndTheOtherNames) {
    const ImportPlan plan = plan_import(game, numbered(), "");
    const std::vector<std::string> profiles = {"Bob", "eu 2003-01-05"};
    const struct {
        std::string typed;
        std::string cleaned;
        std::string refusal;
    } cases[] = {
        {"  Kim. ", "Kim", ""},
        {"US 2003-01-05", "US 2003-01-05", ""},  // its own name
        {"kr UNDATED", "kr UNDATED", "Another save of this import has that name."},
        {"BOB", "BOB",
         "There is a profile of that name. Its save stays as it is: choose another name."},
        {"a:b", "a:b", "Letters, digits and plain signs only (not < > : \" / \\ | ? *)."},
        {"nul", "nul", "Windows keeps that name for itself."},
        {"Sixteen letters!", "Sixteen letters!", "At most 15 letters, as in the game."},
        {"   ", "", "A profile needs a name."},
    };
    for (const auto& c : cases) {
        // A copy, because the check cleans the name in place: "  Kim. " comes back as "Kim". The
        // name is cleaned on a refusal too, as the three blanks that become "" show.
        std::string name = c.typed;
        EXPECT_EQ(planned_name_refusal(plan, 0, name, profiles), c.refusal) << c.typed;
        EXPECT_EQ(name, c.cleaned);
    }
}

TEST_F(ImportManyTest, OneThatFailsLeavesTheOthersGoingOn) {
    ImportPlan plan = plan_import(game, numbered(), "");
    // The second profile made: its save.dat cannot be written, as on a full disk.
    os::fail_step(os::Step::write, 2);
    // Save 1 takes the first write. Save 2 is Bob's and writes nothing, so the failing second
    // write falls to save 3. Save 4 finds the profile just made from save 1, and save 5 is written
    // as usual.
    const ImportMany done = import_planned(game, plan);
    ASSERT_EQ(done.saves.size(), 5u);
    EXPECT_EQ(done.saves[0].result, ImportedSave::Result::made);
    EXPECT_EQ(done.saves[1].result, ImportedSave::Result::had_already);
    EXPECT_EQ(done.saves[2].result, ImportedSave::Result::failed);
    EXPECT_EQ(done.saves[2].error,
              "the save could not be written in " + (game / "saves" / "EU 2003-01-05 2").string());
    EXPECT_EQ(done.saves[3].result, ImportedSave::Result::had_already);
    EXPECT_EQ(done.saves[4].result, ImportedSave::Result::made);
    EXPECT_EQ(done.count(ImportedSave::Result::made), 2u);
    EXPECT_EQ(done.count(ImportedSave::Result::failed), 1u);
    // The failed profile's folder must be gone too, not just its save.dat, or an empty profile
    // would stay behind and hold the name.
    EXPECT_FALSE(fs::exists(game / "saves" / "EU 2003-01-05 2"));
    ASSERT_EQ(done.made.size(), 2u);
    EXPECT_EQ(test::read_file(game / "saves" / "KR undated" / "save.dat"), test::game_save(4));
}

TEST_F(ImportManyTest, UndoTakesBackWhatTheImportMadeAndNothingElse) {
    // On Linux the trash lies below XDG_DATA_HOME. Pointing it beside the game folder keeps the
    // user's own trash out of the test, and keeps what the undo moves there out of the trees
    // compared.
    const test::ScopedEnv trash("XDG_DATA_HOME", (tmp / "trash").string().c_str());
    const std::map<std::string, Bytes> before = tree(game);
    const ImportMany done = import_planned(game, plan_import(game, numbered(), ""));
    // Five saves less Bob's and the repeat of the first.
    ASSERT_EQ(done.made.size(), 3u);
    EXPECT_TRUE(made_profiles_unchanged(done.made));
    std::string error;
    ASSERT_TRUE(undo_import(done.made, error)) << error;
    EXPECT_EQ(tree(game), before);
    EXPECT_FALSE(made_profiles_unchanged(done.made));  // gone: nothing to undo again
}

TEST_F(ImportManyTest, UndoIsRefusedOnceAProfileItMadeChanged) {
    const test::ScopedEnv trash("XDG_DATA_HOME", (tmp / "trash").string().c_str());
    const struct {
        const char* what;
        void (*change)(const fs::path& profile);
    } changes[] = {
        {"the game saved into it",
         [](const fs::path& p) { test::write_file(p / "save.dat", test::game_save(8)); }},
        {"the same bytes written again later",
         [](const fs::path& p) {
             // The bytes are read before the file is removed, then written back under another
             // time. Contents alone would compare equal here, so this case fails if the undo looks
             // at nothing but the bytes.
             const Bytes same = test::read_file(p / "save.dat");
             fs::remove(p / "save.dat");
             test::write_file(p / "save.dat", same);
             test::set_mtime(p / "save.dat", 1800000000);
         }},
        {"a file more in it", [](const fs::path& p) { test::write_text(p / "options.ini", "x"); }},
    };
    // A new game folder for each change, so that a refusal can come from that change alone.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const test::TempFolder fresh;
        const fs::path g = fresh / "game";
        test::make_game_folder(g);
        const ImportMany done = import_planned(g, plan_import(g, numbered(), ""));
        // This folder starts without profiles, so Bob is not there to have the second save: four
        // are made instead of three, and just the repeat of the first is left out.
        ASSERT_EQ(done.made.size(), 4u);
        c.change(g / "saves" / "EU 2003-01-05");
        EXPECT_FALSE(made_profiles_unchanged(done.made));
        std::string error;
        // One changed profile out of four refuses the whole undo. The check has to cover them all
        // before the first is moved, or the undo would stop halfway.
        EXPECT_FALSE(undo_import(done.made, error));
        EXPECT_EQ(error, "the profile EU 2003-01-05 has changed since it was made");
        // Nothing was moved: every profile made is still there.
        for (const MadeProfile& made : done.made)
            EXPECT_TRUE(fs::exists(made.folder / "save.dat")) << made.name;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
