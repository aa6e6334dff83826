// A card that cannot be read, as a user meets it: the export says so with the system's reason
// instead of calling it no card, and nothing is written. Under wine the card is held open by
// another program that shares it with nobody (tests/tools/hold_file.cpp); on Linux it has no
// read permission, which only a user other than root meets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Holds the card open without sharing it, through the helper run under the same wine, for as
// long as it lives.
class HeldWithoutSharing {
  public:
    explicit HeldWithoutSharing(const fs::path& file) : signal_(file.string() + ".held") {
        const fs::path helper = windows_helper("hold_file.exe");
        if (!fs::exists(helper)) {
            why_not_ = helper.string() + " is not built";
            return;
        }
        pid_ = start_tool({"wine", helper.string(), arg(file), arg(signal_)});
        for (int i = 0; i < 600 && !fs::exists(signal_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(signal_)) why_not_ = "the helper did not take the file";
    }
    ~HeldWithoutSharing() {
        std::error_code ec;
        fs::remove(signal_, ec);
        if (pid_ > 0) wait_for(pid_);
    }
    HeldWithoutSharing(const HeldWithoutSharing&) = delete;
    HeldWithoutSharing& operator=(const HeldWithoutSharing&) = delete;
    const std::string& why_not() const { return why_not_; }

  private:
    fs::path signal_;
    int pid_ = -1;
    std::string why_not_;
};

class UnreadableCardE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(6), 1041292800}});
        test::write_file(card, original);
    }
    void expect_refused(const std::string& reason) {
        const Outcome o = run({"--game", arg(game), "--export", "Bob", "--to", arg(card)});
        EXPECT_EQ(o.exit_code, 1);
        EXPECT_EQ(o.out, "Not exported: Mcd001.ps2 cannot be read: " + reason + ".\n");
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path card = tmp / "Mcd001.ps2";
    Bytes original = test::CardBuilder().image(true);
};

TEST_F(UnreadableCardE2e, TheExportSaysTheCardCannotBeReadAndWhy) {
    if (under_wine()) {
        const HeldWithoutSharing holder(card);
        if (!holder.why_not().empty()) FAIL() << holder.why_not();
        expect_refused("Sharing violation");
    } else {
        if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
        fs::permissions(card, fs::perms::none);
        expect_refused("Permission denied");
        fs::permissions(card, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_TRUE(test::read_file(card) == original);
    for (const fs::directory_entry& e : fs::directory_iterator(tmp.path())) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "game" || name == "Mcd001.ps2") << name << " was left";
    }
    // Let go, the same card takes the save.
    const Outcome o = run({"--game", arg(game), "--export", "Bob", "--to", arg(card)});
    EXPECT_EQ(o.exit_code, 0) << o.out;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
