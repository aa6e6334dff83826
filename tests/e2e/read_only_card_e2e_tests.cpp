// A card its owner marked read-only, as a user meets it: the export onto it and the delete from
// it are refused with the card's name, the card keeps its bytes and its mark, and no backup is
// made. Marked as a user marks it: chmod a-w on Linux (also when the test runs as root, whom
// the system would let write it), attrib +r under wine.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/program_runner.h"
#include "os/os.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr fs::perms write_bits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

class ReadOnlyCardE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(6), 1041292800}});
        original = test::card_with(
            {{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save(2)}}}}, true);
        test::write_file(card, original);
        if (under_wine()) {
            // Once in a busy run wine's cmd ended at once with 1, well before attrib could have
            // run: the marking is tried up to three times before the test gives up.
            int code = 1;
            for (int attempt = 0; attempt < 3 && code != 0; ++attempt) {
                if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
                code = run_tool({"wine", "cmd", "/c", "attrib", "+r", arg(card)});
            }
            ASSERT_EQ(code, 0) << "wine cmd /c attrib +r " << arg(card);
        } else {
            fs::permissions(card, write_bits, fs::perm_options::remove);
        }
        ASSERT_TRUE(os::is_read_only(card));
    }
    void TearDown() override { fs::permissions(card, write_bits, fs::perm_options::add); }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path card = tmp / "Mcd001.ps2";
    Bytes original;
};

TEST_F(ReadOnlyCardE2e, ExportAndDeleteAreRefusedAndNothingIsChanged) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--game", arg(game), "--export", "Bob", "--to", arg(card), "--disc", "europe"},
         "Not exported: Mcd001.ps2 is read-only (nothing was changed).\n"},
        {{"--game", arg(game), "--export", "Bob", "--to", arg(card), "--overwrite"},
         "Not exported: Mcd001.ps2 is read-only (nothing was changed).\n"},
        {{"--delete", "BASLUS-29174NR2", "--from", arg(card)},
         "Not deleted: Mcd001.ps2 is read-only (nothing was changed).\n"},
        {{"--restore", arg(card), "--from", "Mcd001.ps2.bak"},
         "Not restored: Mcd001.ps2 is read-only (nothing was changed).\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.exit_code, 1) << c.out;
        EXPECT_EQ(o.out, c.out);
        EXPECT_TRUE(test::read_file(card) == original) << c.out;
        EXPECT_TRUE(os::is_read_only(card)) << c.out;
        for (const fs::directory_entry& e : fs::directory_iterator(tmp.path())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "game" || name == "Mcd001.ps2") << name << " was left";
        }
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
