// --export all as its user meets it: every profile written into one folder, the files left
// there compared, with files there already that hold the same save, another save, or none.
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "support/import_cases.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::last_line;

// Checks --export all by running the program against a game folder of four profiles and comparing
// its exit code, its report and the files in the target folder. Each test starts with a fresh game
// folder and an empty target. export_all adds the arguments the runs share, and listed starts a
// second run that reads an exported file back, so files are judged by the save in them as well as
// by the report. Exit code 0 means that nothing failed, 3 that some profiles were exported and
// some not, 1 that the request was refused.
class ExportAllE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fourth profile bears the very word that --export takes for every profile, so a run
        // over all of them has to export it like the others.
        test::make_game_folder(game, {{"Ann", test::game_save(1)},
                                      {"Bob", test::game_save(2)},
                                      {"Cy", test::game_save(3)},
                                      {"all", test::game_save(4)}});
        fs::create_directories(out);
    }
    Outcome export_all(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--game", arg(game), "--export", "all", "--to", arg(out)};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    // The game's save that the file holds, read back by the program's own listing.
    std::string listed(const fs::path& file) {
        return run({"--game", arg(game), "--list", arg(file)}).out;
    }

    // Must stay above game and out: members are initialised in the order of declaration, and both
    // paths are built from it.
    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path out = tmp / "out";
};

TEST_F(ExportAllE2e, EveryProfileAFileOfItsOwn) {
    const Outcome o = export_all({"--format", "max", "--disc", "europe"});
    EXPECT_EQ(o.exit_code, 0);
    const std::string europe = " for Europe v1.00 and v2.00 (SLES-58246) to ";
    EXPECT_EQ(o.out, test::lines({
                         "  Exported the profile Ann" + europe + "Ann.max.",
                         "  Exported the profile Bob" + europe + "Bob.max.",
                         "  Exported the profile Cy" + europe + "Cy.max.",
                         "  Exported the profile all" + europe + "all.max.",
                         "Exported 4 profiles.",
                     }));
    for (const char* name : {"Ann", "Bob", "Cy", "all"}) {
        EXPECT_NE(listed(out / (std::string(name) + ".max")).find("Europe save (BESLES-58246NR2)"),
                  std::string::npos)
            << name;
    }
}

TEST_F(ExportAllE2e, FilesThereAreSkippedRefusedOrOverwritten) {
    // Ann's file holds Ann's save: left alone. Bob's holds Cy's: refused, then overwritten.
    ASSERT_EQ(run({"--game", arg(game), "--export", "Ann", "--to", arg(out / "Ann.psu")}).exit_code,
              0);
    // Bob.psu gets Cy's save, so a program that went by the file's name alone would take it for
    // Bob's.
    ASSERT_EQ(run({"--game", arg(game), "--export", "Cy", "--to", arg(out / "Bob.psu")}).exit_code,
              0);
    const Bytes ann_before = test::read_file(out / "Ann.psu");
    const Bytes bob_before = test::read_file(out / "Bob.psu");

    const Outcome refused = export_all();
    // Four profiles: Cy and all are written, Ann's file is left, Bob's is refused. One failure
    // beside two exports gives 3.
    EXPECT_EQ(refused.exit_code, 3);
    EXPECT_EQ(refused.out,
              test::lines({
                  "  Ann.psu holds this save already; nothing was written.",
                  "  Bob: Not exported: " + arg(out / "Bob.psu") +
                      " holds another save (--overwrite replaces it).",
                  "  Exported the profile Cy for USA (SLUS-29174) to Cy.psu.",
                  "  Exported the profile all for USA (SLUS-29174) to all.psu.",
                  "Exported 2 profiles; 1 file held its save already; 1 could not be exported "
                  "(see above).",
              }));
    EXPECT_EQ(test::read_file(out / "Ann.psu"), ann_before);
    EXPECT_EQ(test::read_file(out / "Bob.psu"), bob_before);

    const Outcome overwritten = export_all({"--overwrite"});
    EXPECT_EQ(overwritten.exit_code, 0);
    // The first run left the right files for Cy and all, so with Ann's three are in place and
    // Bob's alone is replaced: 1 + 3 = 4.
    EXPECT_EQ(last_line(overwritten.out),
              "Exported 1 profile; 3 files held their saves already.\n");
    EXPECT_EQ(test::read_file(out / "Ann.psu"), ann_before);
    EXPECT_NE(test::read_file(out / "Bob.psu"), bob_before);
    // Bob's file now holds Bob's save: a profile of it has it.
    EXPECT_NE(listed(out / "Bob.psu").find("the profile Bob has this save"), std::string::npos);
}

TEST_F(ExportAllE2e, TheProfileNamedAllAlone) {
    // The bare word all means every profile; written as ./all it names the one profile, and --to
    // is then a file and not a folder.
    const Outcome o =
        run({"--game", arg(game), "--export", "./all", "--to", arg(out / "only.psu")});
    EXPECT_EQ(o.exit_code, 0) << o.out;
    EXPECT_EQ(o.out,
              "Exported the profile all for USA (SLUS-29174) to " + arg(out / "only.psu") + ".\n");
    EXPECT_NE(listed(out / "only.psu").find("the profile all has this save"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "Ann.psu"));
}

TEST_F(ExportAllE2e, Refusals) {
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--format", "zip"}, "--format is psu, max or cbs.\n"},
        {{"--disc", "mars"}, "--disc is usa, europe, asia or korea.\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = export_all(c.args);
        EXPECT_EQ(o.exit_code, 1);
        EXPECT_EQ(o.out, c.out);
    }
    const Outcome no_folder =
        run({"--game", arg(game), "--export", "all", "--to", arg(tmp / "nowhere")});
    EXPECT_EQ(no_folder.exit_code, 1);
    EXPECT_EQ(no_folder.out, "Not exported: " + arg(tmp / "nowhere") + " is no folder there.\n");
    const Outcome no_to = run({"--game", arg(game), "--export", "all"});
    EXPECT_EQ(no_to.out, "Not exported: name the folder with --to.\n");
    // The runs with a bad --format or --disc were aimed at this folder, so it stays empty only if
    // the options are checked before the first file is written.
    EXPECT_TRUE(fs::is_empty(out));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
