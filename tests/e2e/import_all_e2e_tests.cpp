// --import all as its user meets it: the program run as a process on cards of several saves, the
// profiles it leaves and its exact report compared.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/import_cases.h"
#include "support/mounted_disk.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::last_line;

// Runs --import all on two cards and compares the report, the exit code and the profiles left
// behind. Mcd001.ps2 gives the saves numbered 1 and 2 and a damaged one without a number,
// Mcd002.ps2 gives number 3. These two times end up in the profile names, such as US 2003-01-05,
// so a change here changes the expected reports. SetUp writes the cards only; each test makes its
// own game folder before it calls import_all. The exit code is 0 when no save failed, 3 when some
// were made and one failed, 1 when saves failed and none was made.
constexpr std::int64_t jan5 = 1041800040;   // 2003-01-05 20:54 UTC
constexpr std::int64_t feb10 = 1044900000;  // 2003-02-10 18:00 UTC

// A card of three ready saves (USA on 5 January, Europe on 5 January, USA on 10 February, of
// game_save 1, 2 and 3) and a damaged one, which no import tries.
Bytes three_saves_card() {
    test::CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, jan5);
    card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", test::game_save(2)}}, jan5);
    // 70000 zero bytes are no save the program can read. This entry also brings the heading "Found
    // but cannot be imported" into the listing, which after_listing looks for.
    card.add_folder("BKSLPM-64410NR2", {{"BKSLPM-64410NR2", Bytes(70000, 0)}}, jan5);
    return card.image(true);
}

Bytes usa_feb10_card() {
    test::CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(3)}}, feb10);
    return card.image(true);
}

class ImportAllE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::write_file(tmp / "Mcd001.ps2", three_saves_card());
        test::write_file(tmp / "Mcd002.ps2", usa_feb10_card());
    }
    // The game folder is a parameter because the tests use several: one for each case of the
    // table, and one on a RAM disk.
    Outcome import_all(const fs::path& game, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{
            "--game",   arg(game), arg(tmp / "Mcd001.ps2"), arg(tmp / "Mcd002.ps2"),
            "--import", "all"};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    // The report after the listing: from the blank line that follows it.
    static std::string after_listing(const std::string& out) {
        // The inner find goes to the heading of the damaged saves, the outer one to the first
        // blank line after it that an indented line follows. Adding 2 skips the two line ends and
        // keeps the indent the expected lines start with. Without the heading both finds give npos
        // and the whole output comes back, so a failure shows it.
        const std::size_t at = out.find("\n\n  ", out.find("Found but cannot be imported"));
        return at == std::string::npos ? out : out.substr(at + 2);
    }

    test::TempFolder tmp;
};

TEST_F(ImportAllE2e, ATableOfImports) {
    struct Case {
        const char* what;
        std::vector<test::TestProfile> profiles;
        std::vector<std::string> more;
        std::vector<std::string> report;
        std::vector<std::pair<std::string, std::uint32_t>> made;  // name, game_save seed
    };
    // A name taken in whatever case gets a 2 after it. A prefix is trimmed and the dashes of the
    // date are dropped, so " Kim " gives Kim US 20030105. A prefix that makes a refused name is
    // left out, as con.x is, CON being a device name on Windows.
    const std::vector<Case> cases = {
        {"all new",
         {},
         {},
         {"   1. Made the profile US 2003-01-05.", "   2. Made the profile EU 2003-01-05.",
          "   3. Made the profile US 2003-02-10.", "Made 3 profiles."},
         {{"US 2003-01-05", 1}, {"EU 2003-01-05", 2}, {"US 2003-02-10", 3}}},
        {"some saves are profiles already",
         {{"Bob", test::game_save(1)}, {"Kim", test::game_save(3)}},
         {},
         {"   1. The profile Bob has this save.", "   2. Made the profile EU 2003-01-05.",
          "   3. The profile Kim has this save.", "Made 1 profile; 2 saves were profiles already."},
         {{"EU 2003-01-05", 2}}},
        {"a name taken, in another case",
         {{"us 2003-01-05", test::game_save(7)}},
         {},
         {"   1. Made the profile US 2003-01-05 2.", "   2. Made the profile EU 2003-01-05.",
          "   3. Made the profile US 2003-02-10.", "Made 3 profiles."},
         {{"US 2003-01-05 2", 1}, {"EU 2003-01-05", 2}, {"US 2003-02-10", 3}}},
        {"a prefix where it fits",
         {},
         {"--name-prefix", " Kim "},
         {"   1. Made the profile Kim US 20030105.", "   2. Made the profile Kim EU 20030105.",
          "   3. Made the profile Kim US 20030210.", "Made 3 profiles."},
         {{"Kim US 20030105", 1}, {"Kim EU 20030105", 2}, {"Kim US 20030210", 3}}},
        {"a prefix that makes names the rules refuse: the names without it",
         {},
         {"--name-prefix", "con.x"},
         {"   1. Made the profile US 2003-01-05.", "   2. Made the profile EU 2003-01-05.",
          "   3. Made the profile US 2003-02-10.", "Made 3 profiles."},
         {{"US 2003-01-05", 1}, {"EU 2003-01-05", 2}, {"US 2003-02-10", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's text is also its folder's name, so two cases may not share one.
        const fs::path game = tmp / c.what;
        test::make_game_folder(game, c.profiles);
        const Outcome o = import_all(game, c.more);
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(after_listing(o.out), test::lines(c.report)) << o.out;
        std::size_t profiles = 0;
        for (const auto& entry : fs::directory_iterator(game / "saves")) {
            (void)entry;
            ++profiles;
        }
        // Catches a stray profile that the report does not mention: in the second case 2 were
        // there and 1 is made, so 3 entries.
        EXPECT_EQ(profiles, c.profiles.size() + c.made.size());
        for (const auto& [name, seed] : c.made)
            EXPECT_EQ(test::read_file(game / "saves" / name / "save.dat"), test::game_save(seed))
                << name;
        for (const test::TestProfile& before : c.profiles)
            EXPECT_EQ(test::read_file(game / "saves" / before.name / "save.dat"), before.save);
    }
}

TEST_F(ImportAllE2e, ASecondImportMakesNothingAgain) {
    const fs::path game = tmp / "game";
    test::make_game_folder(game);
    ASSERT_EQ(import_all(game).exit_code, 0);
    const Outcome again = import_all(game);
    // Finding each save to be a profile already is no failure, hence 0 with nothing made.
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(last_line(again.out), "Made 0 profiles; 3 saves were profiles already.\n");
}

TEST_F(ImportAllE2e, ThePrefixMayHoldNoSignANameMayNot) {
    const fs::path game = tmp / "game";
    test::make_game_folder(game);
    const Outcome o = import_all(game, {"--name-prefix", "a:b"});
    EXPECT_EQ(o.exit_code, 1);
    // The whole output is compared: a sign no name may hold ends the run before the listing,
    // unlike con.x above, where the import goes on without the prefix.
    EXPECT_EQ(o.out,
              "--name-prefix: Letters, digits and plain signs only (not < > : \" / \\ | ? *).\n");
    EXPECT_FALSE(fs::exists(game / "saves"));
}

TEST_F(ImportAllE2e, NoneMadeIsExitCode1) {
    const fs::path game = tmp / "game";
    test::make_game_folder(game);
    // The profiles folder is a file: no profile can be made in it.
    test::write_text(game / "saves", "not a folder");
    const Outcome o = import_all(game);
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(last_line(o.out), "Made 0 profiles; 3 could not be imported (see above).\n");
    EXPECT_NE(o.out.find("   1. Not imported: the folder "), std::string::npos) << o.out;
}

// A disk that fills up after two saves: the third fails, the two made stay, and the summary and
// exit code 3 say that some were made and some not.
TEST_F(ImportAllE2e, SomeMadeAndOneFailedIsExitCode3) {
    std::string why_not;
    // The size leaves room for the game folder and two saves but not for a third, so it has to
    // change with what make_game_folder writes. The disk lies inside tmp and, being local to the
    // test, goes before tmp does.
    const std::unique_ptr<test::MountedDisk> ram = test::mount_tmpfs(tmp / "ram", "168k", why_not);
    if (!ram) GTEST_SKIP() << "no RAM disk for this test: " << why_not;
    const fs::path game = ram->path() / "game";
    test::make_game_folder(game);
    const Outcome o = import_all(game);
    EXPECT_EQ(o.exit_code, 3) << o.out;
    EXPECT_EQ(last_line(o.out), "Made 2 profiles; 1 could not be imported (see above).\n");
    const std::string failed = "   3. Not imported: the save could not be written in " +
                               arg(game / "saves" / "US 2003-02-10") + ".\n";
    EXPECT_NE(o.out.find(failed), std::string::npos) << o.out;
    EXPECT_EQ(test::read_file(game / "saves" / "US 2003-01-05" / "save.dat"), test::game_save(1));
    EXPECT_EQ(test::read_file(game / "saves" / "EU 2003-01-05" / "save.dat"), test::game_save(2));
    // The message names this folder, but the failed import leaves no half-made profile behind.
    EXPECT_FALSE(fs::exists(game / "saves" / "US 2003-02-10"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
