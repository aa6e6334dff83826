// --list as its user meets it: the program run as a process, its report compared exactly.
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "os/text.h"
#include "sources/file_reading.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t save_time = 1041759000;

class ListE2e : public ::testing::Test {
  protected:
    void SetUp() override { test::make_game_folder(game()); }
    fs::path game() const { return tmp / "Roadvex Nightrun 2"; }
    std::string header() const { return "Game: " + arg(game()) + "\n\n"; }

    // A folder card holding a USA save and another game's save.
    fs::path folder_card(const std::string& name) const {
        const fs::path card = tmp / name;
        fs::create_directories(card / "BASLUS-29174NR2");
        test::write_file(card / "BASLUS-29174NR2" / "BASLUS-29174NR2", test::game_save());
        test::set_mtime(card / "BASLUS-29174NR2" / "BASLUS-29174NR2", save_time);
        fs::create_directories(card / "BESCES-50501REZ");
        test::write_file(card / "BESCES-50501REZ" / "BESCES-50501REZ", Bytes(3072, 1));
        return card;
    }

    test::TempFolder tmp;
};

TEST_F(ListE2e, AFolderCardAndASavesOwnFolder) {
    const fs::path card = folder_card("Mcd001");
    const Outcome o =
        run({"--list", "--game", arg(game()), arg(card), arg(card / "BASLUS-29174NR2")});
    EXPECT_EQ(o.exit_code, 0);
    const std::string time = format_saved_time(save_time);
    EXPECT_EQ(o.out, header() + "   1. USA save (BASLUS-29174NR2), saved " + time +
                         "\n"
                         "      from folder card " +
                         arg(card) +
                         "\n"
                         "   2. USA save (BASLUS-29174NR2), saved " +
                         time +
                         "\n"
                         "      from folder " +
                         arg(card / "BASLUS-29174NR2") + "\n");
}

TEST_F(ListE2e, ACardImageWithReadyAndDamagedSaves) {
    test::CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, save_time);
    card.add_folder("BESLES-58246RVX6", {{"BESLES-58246RVX6", test::game_save(2)}}, save_time);
    card.add_folder("BISLPM-69023NR2", {{"BISLPM-69023NR2", test::game_save(3)}}, 0);
    card.add_folder("BKSLPM-64410NR2", {{"icon.sys", Bytes(964, 0)}}, 0);
    test::write_file(tmp / "Mcd001.ps2", card.image(true));
    const std::string c = arg(tmp / "Mcd001.ps2");
    const Outcome o = run({"--list", "--game", arg(game()), c});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, header() + "   1. USA save (BASLUS-29174NR2), saved " +
                         format_saved_time(save_time) +
                         "\n"
                         "      from card " +
                         c +
                         "\n"
                         "   2. Asia save (BISLPM-69023NR2), saved time unknown\n"
                         "      from card " +
                         c +
                         "\n"
                         "\n  Found but cannot be imported:\n"
                         "    - Europe save (BESLES-58246RVX6) from card " +
                         c +
                         ": a save of a pre-release version of the game, not of the released one "
                         "the port plays\n"
                         "    - Korea save (BKSLPM-64410NR2) from card " +
                         c + ": the folder has no save file BKSLPM-64410NR2 in it\n");
}

TEST_F(ListE2e, SourcesThatHoldNothing) {
    test::write_file(tmp / "erased.ps2", Bytes(0x800000, 0xFF));
    test::write_text(tmp / "notes.txt", "text\n");
    const Outcome o = run({"--list", "--game", arg(game()), arg(tmp / "erased.ps2"),
                           arg(tmp / "notes.txt"), arg(tmp / "missing.mcd")});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, header() + "\n  Also looked at:\n" + "    - " + arg(tmp / "erased.ps2") +
                         ": an empty card, never formatted\n" + "    - " + arg(tmp / "notes.txt") +
                         ": not a memory card or a save file this program knows\n" + "    - " +
                         arg(tmp / "missing.mcd") + ": cannot be read\n" +
                         "\n  No save to import.\n");
}

TEST_F(ListE2e, NamesInOtherScriptsAreShownAsTheyAre) {
    const fs::path card = folder_card("Sauvegardes été 存档");
    const Outcome o = run({"--list", "--game", arg(game()), arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_NE(o.out.find("      from folder card " + arg(card) + "\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Sauvegardes \xc3\xa9t\xc3\xa9 \xe5\xad\x98\xe6\xa1\xa3"),
              std::string::npos);
}

TEST_F(ListE2e, TheReportGoesToAFileWhenRedirected) {
    const fs::path card = folder_card("Mcd001");
    const fs::path report = tmp / "report.txt";
    const Outcome o = run({"--list", "--game", arg(game()), arg(card)}, {}, report);
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out.rfind(header(), 0), 0u) << o.out;
    EXPECT_NE(o.out.find("   1. USA save (BASLUS-29174NR2)"), std::string::npos);
}

TEST_F(ListE2e, WrongGameFolder) {
    const Outcome o = run({"--list", "--game", arg(tmp / "elsewhere")});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out, arg(tmp / "elsewhere") +
                         " is not the game's folder (it has no data\\SLUS_291.74).\n");
}

TEST_F(ListE2e, TheGameFolderIsFoundBesideTheProgram) {
    // The program placed inside the game folder finds it there; placed beside the two
    // subfolders, it takes "Roadvex Nightrun 2" before "rvxnr2port".
    const fs::path card = folder_card("Mcd001");
    const fs::path inside = copy_program(game());
    Outcome o = run_copy(inside, {"--list", arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out.rfind(header(), 0), 0u) << o.out;

    test::make_game_folder(tmp / "rvxnr2port");
    const fs::path beside = copy_program(tmp.path());
    o = run_copy(beside, {"--list", arg(card)});
    EXPECT_EQ(o.out.rfind(header(), 0), 0u) << o.out;
    fs::remove_all(game());
    o = run_copy(beside, {"--list", arg(card)});
    EXPECT_EQ(o.out.rfind("Game: " + arg(tmp / "rvxnr2port") + "\n\n", 0), 0u) << o.out;
}

TEST_F(ListE2e, TheGameFolderFromTheRegistry) {
    if (!under_wine()) GTEST_SKIP() << "the port's registry record exists on Windows only";
    const std::string key = "HKCU\\Software\\RVXNR2Port";
    const fs::path card = folder_card("Mcd001");
    ASSERT_EQ(run_tool({"wine", "reg", "add", key, "/v", "InstallDir", "/t", "REG_SZ", "/d",
                        arg(game()), "/f"}),
              0);
    const Outcome found = run({"--list", arg(card)});
    ASSERT_EQ(run_tool({"wine", "reg", "add", key, "/v", "InstallDir", "/t", "REG_EXPAND_SZ", "/d",
                        arg(game()), "/f"}),
              0);
    const Outcome ignored = run({"--list", arg(card)});
    run_tool({"wine", "reg", "delete", key, "/f"});
    EXPECT_EQ(found.exit_code, 0);
    EXPECT_EQ(found.out.rfind(header(), 0), 0u) << found.out;
    EXPECT_EQ(ignored.exit_code, 1);
    EXPECT_EQ(ignored.out, "The game's folder is not found: name it with --game.\n");
}

}  // namespace
}  // namespace cardferry::e2e
