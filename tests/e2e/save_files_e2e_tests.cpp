// .psu, .max, .cbs, SharkPort, X-Port and PS3 files as sources: listed with their kind, imported
// like any save.
#include <gtest/gtest.h>

#include "card/card_format.h"
#include "e2e/program_runner.h"
#include "formats/cbs.h"
#include "formats/max.h"
#include "formats/psu.h"
#include "formats/psv_format.h"
#include "sources/display_text.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The file holding the game's data has the same name as its folder. The program looks it up by
// that name, and a folder without it is refused, as the empty.psu case further down expects.
const OutSave usa{"BASLUS-29174NR2",
                  1041292800,
                  {{"BASLUS-29174NR2", test::game_save(7)}, {"icon.sys", Bytes(964, 1)}}};

// Each test gets a fresh temporary folder with a game in it, and runs the program on save files
// that it writes there itself.
class SaveFilesE2e : public ::testing::Test {
  protected:
    void SetUp() override { test::make_game_folder(game); }
    // The arguments are taken by value because the game's folder is put in front of them:
    // {"--list", file} runs as --game, the folder, --list, file.
    Outcome ferry(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        return run(args);
    }
    // Declared before game, whose initializer uses it: members are initialized in the order they
    // are declared.
    test::TempFolder tmp;
    fs::path game = tmp / "game";
};

// One save is written in each format, then listed and imported. The imported save.dat must match
// the bytes usa was built from, so a format that loses or shifts data fails here even when its
// listing looks right.
TEST_F(SaveFilesE2e, EachKindListsAndImports) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* kind;
    };
    // The .xps file is expected under the same kind as the .sps one: the listing has no separate
    // name for X-Port.
    const Case cases[] = {
        {"usa.psu", write_psu(usa), "PSU file"},
        {"usa.max", write_max(usa), "Max Drive file"},
        {"usa.cbs", write_cbs(usa), "CodeBreaker file"},
        {"usa.sps", test::make_sps(usa), "SharkPort file"},
        {"usa.xps", test::make_sps(usa, 98), "SharkPort file"},
        {"usa.psv", test::make_psv(usa), "PS3 save file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path file = tmp / c.name;
        test::write_file(file, c.bytes);
        const Outcome listed = ferry({"--list", arg(file)});
        EXPECT_EQ(listed.exit_code, 0);
        // The text searched for stops before the time, which this test leaves unchecked.
        EXPECT_NE(listed.out.find("   1. USA save (BASLUS-29174NR2), saved "), std::string::npos)
            << listed.out;
        EXPECT_NE(listed.out.find("      from " + std::string(c.kind) + " " + arg(file) + "\n"),
                  std::string::npos)
            << listed.out;
        // A new profile name each round, From1 to From6, because all six imports go into the same
        // game folder.
        const std::string name = "From" + std::to_string(++n);
        const Outcome imported = ferry({arg(file), "--import", "1", "--name", name});
        EXPECT_EQ(imported.exit_code, 0) << imported.out;
        EXPECT_EQ(test::read_file(game / "saves" / name / "save.dat"), test::game_save(7))
            << c.name;
    }
}

TEST_F(SaveFilesE2e, SharkPortAndPs3FilesBesideTheProgramAreLookedIn) {
    // The program runs from a copy in a folder of its own, so the files put beside it are the
    // test's alone.
    const fs::path program = copy_program(tmp / "program");
    struct Beside {
        const char* name;
        const char* kind;
        Bytes bytes;
    };
    // The extensions are in mixed letter case on purpose: .SPS and .Psv must be found as .xps is.
    const Beside beside[] = {
        {"one.SPS", "SharkPort file", test::make_sps(usa)},
        {"two.xps", "SharkPort file", test::make_sps(usa)},
        {"three.Psv", "PS3 save file", test::make_psv(usa)},
    };
    for (const Beside& b : beside)
        test::write_file(tmp / "program" / b.name, b.bytes);
    // Its content is a valid PS3 save and only the last extension differs, so the name alone must
    // keep it out of the list.
    test::write_file(tmp / "program" / "four.psv.txt", test::make_psv(usa));
    // Natively, PCSX2's folders are looked for in a home of the test's own.
    const Outcome o = run_copy(
        program, {"--list", "--game", arg(game)},
        {{"HOME", (tmp / "home").string()}, {"XDG_CONFIG_HOME", (tmp / "config").string()}});
    EXPECT_EQ(o.exit_code, 0);
    for (const Beside& b : beside) {
        EXPECT_NE(o.out.find("      from " + std::string(b.kind) + " " +
                             arg(tmp / "program" / b.name) + "\n"),
                  std::string::npos)
            << o.out;
    }
    EXPECT_EQ(o.out.find("four.psv.txt"), std::string::npos) << o.out;
}

// Files as other tools write them: a SharkPort file whose length of the rest is off, and files
// whose folder keeps no valid time, listed with their save file's time and imported.
TEST_F(SaveFilesE2e, LooselyWrittenSharkPortAndPs3Files) {
    // Differs from the time in usa, so the listing can show it only by reading it from the file.
    // The folder's time is 0, the save file's is main_time and icon.sys has 0.
    const std::int64_t main_time = 1200000000;
    const test::StoredTimes no_folder_time{0, {main_time, 0}};
    Bytes sps = test::make_sps(usa, no_folder_time);
    put_u32(sps, test::sps_folder_at - 4, 0);  // the length of the rest
    const Bytes psv = test::make_psv(usa, no_folder_time);
    // The pairs refer to sps and psv without copying them, so both must be variables that outlive
    // the array.
    const std::pair<const char*, const Bytes&> files[] = {{"loose.sps", sps}, {"loose.psv", psv}};
    int n = 0;
    for (const auto& [name, bytes] : files) {
        const fs::path file = tmp / name;
        test::write_file(file, bytes);
        const Outcome listed = ferry({"--list", arg(file)});
        EXPECT_EQ(listed.exit_code, 0);
        EXPECT_NE(listed.out.find("   1. USA save (BASLUS-29174NR2), saved " +
                                  format_saved_time(main_time) + "\n"),
                  std::string::npos)
            << listed.out;
        const std::string profile = "Loose" + std::to_string(++n);
        const Outcome imported = ferry({arg(file), "--import", "1", "--name", profile});
        EXPECT_EQ(imported.exit_code, 0) << imported.out;
        EXPECT_EQ(test::read_file(game / "saves" / profile / "save.dat"), test::game_save(7));
    }
}

// Each file is broken in one way, and the listing must give the reason that fits it and still end
// normally.
TEST_F(SaveFilesE2e, DamagedOrOddFilesAreExplained) {
    Bytes no_files = write_psu(OutSave{"BASLUS-29174NR2", 0, {}});
    Bytes three_dots = no_files;
    // With no files in it, the PSU is three entries of 512 bytes: the folder, "." and "..". Offset
    // 1024 is the third, and with its name changed the file is no longer taken for a PSU at all.
    put_name(three_dots, 1024 + card_format::entry::name, "...");
    Bytes low_offset = write_cbs(usa);
    put_u32(low_offset, 0x08, 100);
    Bytes cut_max = write_max(usa);
    cut_max.resize(200);
    Bytes cut_sps = test::make_sps(usa);
    cut_sps.resize(cut_sps.size() - 5);  // into the last file's data
    Bytes far_psv = test::make_psv(usa);
    // Puts the first file's data far beyond the end, which must be reported as a file cut short.
    put_u32(far_psv, psv_format::file_records + psv_format::fi_offset, 0x7FFFFFFF);
    Bytes counted_psv = test::make_psv(usa);  // records counted into the data and past the end
    put_u32(counted_psv, psv_format::hd_file_count, 100000);
    struct Case {
        const char* name;
        Bytes bytes;
        std::string line;
    };
    // The expected lines show how far reading got: empty.psu is named with its save and kind,
    // ps1.psv with its kind only, and the rest by path alone.
    const Case cases[] = {
        {"empty.psu", no_files,
         "    - USA save (BASLUS-29174NR2) from PSU file " + arg(tmp / "empty.psu") +
             ": the folder has no save file BASLUS-29174NR2 in it\n"},
        {"dots.psu", three_dots,
         "    - " + arg(tmp / "dots.psu") +
             ": not a memory card or a save file this program knows\n"},
        {"low.cbs", low_offset,
         "    - " + arg(tmp / "low.cbs") + ": the file's header is damaged\n"},
        {"cut.max", cut_max, "    - " + arg(tmp / "cut.max") + ": the file is cut short\n"},
        {"cut.sps", cut_sps, "    - " + arg(tmp / "cut.sps") + ": the file is cut short\n"},
        {"far.psv", far_psv, "    - " + arg(tmp / "far.psv") + ": the file is cut short\n"},
        {"counted.psv", counted_psv,
         "    - " + arg(tmp / "counted.psv") + ": the file is cut short\n"},
        {"ps1.psv", test::make_psv(usa, 1),
         "    - PS3 save file " + arg(tmp / "ps1.psv") + ": no Nightrun 2 save in it\n"},
    };
    for (const Case& c : cases) {
        test::write_file(tmp / c.name, c.bytes);
        const Outcome o = ferry({"--list", arg(tmp / c.name)});
        // A source that cannot be used is no failure of --list: it is explained in the output and
        // the exit code stays 0.
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_NE(o.out.find(c.line), std::string::npos) << o.out;
        EXPECT_NE(o.out.find("\n  No save to import.\n"), std::string::npos) << o.out;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
