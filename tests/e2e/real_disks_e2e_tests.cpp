// The program on the disks its users have: an exFAT stick, a drive without a Recycle Bin, a
// disk too full for the backup, a card reached through a symbolic link, a clock whose time
// zone the environment names. The disks are real file systems, mounted for the test (which
// needs root: elsewhere the test is skipped and says why), and the same tests run the Linux
// program and, under wine, the Windows one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "card/card_reader.h"
#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/mounted_disk.h"
#include "support/test_files.h"
#include "write/write_and_replace.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t bob_time = 1041292800;

class RealDisksE2e : public ::testing::Test {
  protected:
    void SetUp() override { test::make_game_folder(game, {{"Bob", test::game_save(6), bob_time}}); }
    Outcome ferry(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        return run(args, {{"XDG_DATA_HOME", trash.path().string()}});
    }
    // With no screen: the Windows program's shell then has nobody to ask.
    Outcome ferry_without_display(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        return run_without({"DISPLAY", "WAYLAND_DISPLAY"}, args,
                           {{"XDG_DATA_HOME", trash.path().string()}});
    }
    // A folder card holding a Korean save of the game with its icon.sys.
    fs::path folder_card(const fs::path& card) {
        fs::create_directories(card / "BKSLPM-64410NR2");
        test::write_file(card / "BKSLPM-64410NR2" / "BKSLPM-64410NR2", test::game_save(3));
        test::write_text(card / "BKSLPM-64410NR2" / "icon.sys", "icon");
        return card;
    }
    static std::string exported(const std::string& region, const fs::path& to,
                                const std::string& note = "") {
        return "Exported the profile Bob for " + region + " to " + arg(to) +
               (note.empty() ? "" : "; " + note) + ".\n";
    }

    // Declared first, so that the disks mounted inside it are unmounted before it goes.
    test::TempFolder tmp;
    test::TempFolder trash;
    fs::path game = tmp / "game";
};

TEST_F(RealDisksE2e, SaveFilesOntoAnExfatStickAsOntoAnyDisk) {
    std::string why_not;
    const std::unique_ptr<test::MountedDisk> stick =
        test::mount_exfat(tmp / "stick.img", tmp / "stick", 32u << 20, why_not);
    if (!stick) GTEST_SKIP() << "no exFAT stick for this test: " << why_not;
    fs::create_directories(tmp / "here");
    for (const char* name : {"bob.psu", "bob.max", "bob.cbs"}) {
        const fs::path here = tmp / "here" / name;
        const fs::path there = stick->path() / name;
        ASSERT_EQ(ferry({"--export", "Bob", "--to", arg(here)}).exit_code, 0);
        const Outcome o = ferry({"--export", "Bob", "--to", arg(there)});
        EXPECT_EQ(o.exit_code, 0) << name;
        EXPECT_EQ(o.out, exported("USA (SLUS-29174)", there));
        EXPECT_EQ(test::read_file(there), test::read_file(here)) << name;
        const Outcome again = ferry({"--export", "Bob", "--to", arg(there)});
        EXPECT_EQ(again.exit_code, 1);
        EXPECT_EQ(again.out, "Not exported: " + arg(there) + " is there already.\n");
        EXPECT_EQ(test::read_file(there), test::read_file(here)) << name;
        EXPECT_FALSE(fs::exists(temporary_path(stick->path() / name)));
    }
    // A card image on the stick takes the save too, with its backup beside it.
    const fs::path card = stick->path() / "Mcd001.ps2";
    const Bytes empty_card = test::CardBuilder().image(true);
    test::write_file(card, empty_card);
    const Outcome o = ferry({"--export", "Bob", "--to", arg(card)});
    EXPECT_EQ(o.exit_code, 0) << o.out;
    EXPECT_EQ(o.out,
              exported("USA (SLUS-29174)", card, "the card's copy as it was is Mcd001.ps2.bak"));
    EXPECT_EQ(test::read_file(stick->path() / "Mcd001.ps2.bak"), empty_card);
    EXPECT_EQ(read_card(test::read_file(card)).at(0).files.at(0).data, test::game_save(6));
}

// A folder on a drive without a Recycle Bin (a RAM disk here, a USB stick at home) is not
// deleted for good behind the user's back. The Windows program, with nobody to ask whether it
// may destroy it, keeps it and says so; the Linux program keeps it in that disk's own trash.
TEST_F(RealDisksE2e, AFolderCardWithoutARecycleBinIsNeverDestroyed) {
    std::string why_not;
    const std::unique_ptr<test::MountedDisk> ram = test::mount_tmpfs(tmp / "ram", "16m", why_not);
    if (!ram) GTEST_SKIP() << "no RAM disk for this test: " << why_not;
    const fs::path cards = folder_card(ram->path() / "Mcd002");
    const fs::path save = cards / "BKSLPM-64410NR2";

    const Outcome deleted =
        ferry_without_display({"--delete", "BKSLPM-64410NR2", "--from", arg(cards)});
    if (under_wine()) {
        EXPECT_EQ(deleted.exit_code, 1);
        EXPECT_EQ(deleted.out, "Not deleted: cannot move " + arg(save) + " to the Recycle Bin.\n");
        EXPECT_EQ(test::read_file(save / "BKSLPM-64410NR2"), test::game_save(3));
        EXPECT_EQ(test::read_file(save / "icon.sys"), test::text_bytes("icon"));

        // An export over it keeps the old folder as it was and writes nothing.
        const Outcome over = ferry_without_display(
            {"--export", "Bob", "--to", arg(cards), "--disc", "korea", "--overwrite"});
        EXPECT_EQ(over.exit_code, 1);
        EXPECT_EQ(over.out, "Not exported: cannot move " + arg(save) + " to the Recycle Bin.\n");
        EXPECT_EQ(test::read_file(save / "BKSLPM-64410NR2"), test::game_save(3));
        std::vector<std::string> left;
        for (const fs::directory_entry& e : fs::directory_iterator(save))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"BKSLPM-64410NR2", "icon.sys"}));
    } else {
        EXPECT_EQ(deleted.exit_code, 0);
        EXPECT_EQ(deleted.out, "Deleted BKSLPM-64410NR2 from " + arg(cards) +
                                   "; its folder is in the Recycle Bin, which can restore it.\n");
        EXPECT_FALSE(fs::exists(save));
        const fs::path kept = ram->path() / (".Trash-" + std::to_string(::getuid())) / "files" /
                              "BKSLPM-64410NR2" / "BKSLPM-64410NR2";
        EXPECT_EQ(test::read_file(kept), test::game_save(3));
    }
}

// A backup that does not fit on the disk: nothing is left of it, and the card is as it was.
TEST_F(RealDisksE2e, ABackupThatDoesNotFitLeavesNothing) {
    std::string why_not;
    const std::unique_ptr<test::MountedDisk> ram = test::mount_tmpfs(tmp / "ram", "9m", why_not);
    if (!ram) GTEST_SKIP() << "no RAM disk for this test: " << why_not;
    test::CardBuilder builder;  // 8 MiB: a second copy cannot fit in the 9 MiB
    builder.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, bob_time);
    const Bytes original = builder.image(false);
    const fs::path card = ram->path() / "Mcd001.ps2";
    test::write_file(card, original);
    const std::string refused = "cannot make the backup " + arg(ram->path() / "Mcd001.ps2.bak") +
                                " (nothing was changed).\n";
    const Outcome exported_now = ferry({"--export", "Bob", "--to", arg(card), "--disc", "europe"});
    EXPECT_EQ(exported_now.exit_code, 1);
    EXPECT_EQ(exported_now.out, "Not exported: " + refused);
    const Outcome deleted = ferry({"--delete", "BASLUS-29174NR2", "--from", arg(card)});
    EXPECT_EQ(deleted.exit_code, 1);
    EXPECT_EQ(deleted.out, "Not deleted: " + refused);
    EXPECT_EQ(test::read_file(card), original);
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(ram->path()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"Mcd001.ps2"}));
}

// A card kept in a folder of its own and linked into the emulator's: the card itself changes,
// its backup lies beside it, and the link stays a link.
TEST_F(RealDisksE2e, ACardNamedThroughALinkIsChangedWhereItLies) {
    test::CardBuilder builder;
    builder.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 9)}}, 1000000000);
    const Bytes original = builder.image(true);
    const fs::path real = tmp / "store" / "real.ps2";
    fs::create_directories(real.parent_path());
    test::write_file(real, original);
    const fs::path link = tmp / "emulator" / "Mcd001.ps2";
    fs::create_directories(link.parent_path());
    fs::create_symlink("../store/real.ps2", link);

    const Outcome o = ferry({"--export", "Bob", "--to", arg(link)});
    EXPECT_EQ(o.exit_code, 0) << o.out;
    EXPECT_EQ(o.out,
              exported("USA (SLUS-29174)", link,
                       "the card's copy as it was is " + arg(tmp / "store" / "real.ps2.bak")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), fs::path("../store/real.ps2"));
    EXPECT_EQ(test::read_file(tmp / "store" / "real.ps2.bak"), original);
    const std::vector<SaveFolder> saves = read_card(test::read_file(real));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].name, "BASLUS-29174NR2");

    const Outcome d = ferry({"--delete", "BASLUS-29174NR2", "--from", arg(link)});
    EXPECT_EQ(d.exit_code, 0) << d.out;
    EXPECT_EQ(d.out, "Deleted BASLUS-29174NR2 from " + arg(link) +
                         "; the card's copy as it was is " + arg(tmp / "store" / "real.ps2.bak2") +
                         ".\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(read_card(test::read_file(real)).empty());
    std::vector<std::string> beside_link;
    for (const fs::directory_entry& e : fs::directory_iterator(link.parent_path()))
        beside_link.push_back(e.path().filename().string());
    EXPECT_EQ(beside_link, (std::vector<std::string>{"Mcd001.ps2"}));
}

// Two saves, one from summer and one from a March day that United States summer time covers
// under today's rule but did not in 2003.
class SavedTimesE2e : public RealDisksE2e {
  protected:
    void SetUp() override {
        RealDisksE2e::SetUp();
        fs::create_directories(cards / "BASLUS-29174NR2");
        test::write_file(cards / "BASLUS-29174NR2" / "BASLUS-29174NR2", test::game_save(1));
        test::set_mtime(cards / "BASLUS-29174NR2" / "BASLUS-29174NR2", 1057397400);
        fs::create_directories(cards / "BESLES-58246NR2");
        test::write_file(cards / "BESLES-58246NR2" / "BESLES-58246NR2", test::game_save(2));
        test::set_mtime(cards / "BESLES-58246NR2" / "BESLES-58246NR2", 1048152600);
    }
    std::string listed(const std::vector<std::pair<std::string, std::string>>& env = {}) {
        const Outcome o = run({"--list", "--game", arg(game), arg(cards)}, env);
        EXPECT_EQ(o.exit_code, 0);
        return o.out;
    }
    fs::path cards = tmp / "Mcd001";
};

// The system's time zone, with the daylight saving rule of the save's year: 2003-07-05 09:30
// and 2003-03-20 09:30 UTC are 05:30 and 04:30 in New York.
TEST_F(SavedTimesE2e, AreTheSystemsLocalTime) {
    const std::string out = listed({{"TZ", "America/New_York"}});
    EXPECT_NE(out.find("USA save (BASLUS-29174NR2), saved 2003-07-05 05:30\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("Europe save (BESLES-58246NR2), saved 2003-03-20 04:30\n"),
              std::string::npos)
        << out;
}

// A TZ variable that only the Windows program sees (set as a Windows user sets one, in the
// user's environment; Cygwin's and MSYS2's shells, Git Bash among them, export TZ in that form)
// changes nothing: the C runtime would read it as UTC with United States summer time and show the
// summer save an hour off.
TEST_F(SavedTimesE2e, AWindowsTzVariableChangesNothing) {
    if (!under_wine()) GTEST_SKIP() << "a TZ variable that only Windows programs see is wine's";
    const std::string before = listed();
    struct Restore {
        ~Restore() { run_tool({"wine", "reg", "delete", "HKCU\\Environment", "/v", "TZ", "/f"}); }
    } restore;
    ASSERT_EQ(run_tool({"wine", "reg", "add", "HKCU\\Environment", "/v", "TZ", "/t", "REG_SZ", "/d",
                        "America/New_York", "/f"}),
              0);
    const std::string with_tz = listed();
    EXPECT_EQ(with_tz, before);
    EXPECT_NE(before.find(", saved 2003-07-05 "), std::string::npos) << before;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
