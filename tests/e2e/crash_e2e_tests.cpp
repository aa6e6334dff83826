// A process killed at any moment while it exports onto a card never leaves a broken card: the
// card file is always either exactly the old card or exactly the new one.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "card/card_reader.h"
#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(CrashE2e, AKilledExportLeavesTheOldCardOrTheNew) {
    if (under_wine()) GTEST_SKIP() << "the kill test ends native processes";
    test::TempFolder tmp;
    const fs::path game = tmp / "game";
    test::make_game_folder(game, {{"Bob", test::game_save(4), 1041292800}});
    // A small card: every round writes it and the program writes it twice more (its backup and
    // the new card), and what is tested is that the replacement is whole, whatever the size.
    test::CardBuilder builder(test::layout_for(1024));
    builder.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 9)}}, 1000000000);
    const Bytes old_card = builder.image(true);
    const fs::path card = tmp / "card.ps2";
    const std::vector<std::string> args{"--game", arg(game), "--export", "Bob", "--to", arg(card)};

    // One export left to finish gives the new card and how long an export takes.
    test::write_file(card, old_card);
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(run(args).exit_code, 0);
    const auto took = std::chrono::steady_clock::now() - begin;
    const Bytes new_card = test::read_file(card);
    ASSERT_NE(new_card, old_card);

    std::mt19937 rng(20261231);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 3 / 2;
    std::uniform_int_distribution<long long> moment(0, span);
    int old_seen = 0;
    int new_seen = 0;
    for (int i = 0; i < 200; ++i) {
        for (const fs::directory_entry& e : fs::directory_iterator(tmp.path())) {
            if (e.path().filename() != "game") fs::remove_all(e.path());
        }
        test::write_file(card, old_card);
        const int pid = start(args);
        usleep(static_cast<useconds_t>(moment(rng)));
        kill(pid, SIGKILL);
        wait_for(pid);
        const Bytes now = test::read_file(card);
        ASSERT_TRUE(now == old_card || now == new_card) << "round " << i << ": a card half written";
        (now == old_card ? old_seen : new_seen)++;
        ASSERT_NO_THROW(read_card(now));
    }
    std::cout << "[ kill test ] old card " << old_seen << " times, new card " << new_seen
              << " times, export time "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
