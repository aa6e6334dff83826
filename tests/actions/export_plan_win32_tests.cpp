// The planning step before an export onto a card another program holds: what Windows alone
// does to a file held open.
#include <windows.h>

#include <gtest/gtest.h>

#include "actions/export_plan.h"
#include "actions/export_profile.h"
#include "os/os.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Holds a file open as another program does, sharing it as it is told.
class Holder {
  public:
    Holder(const fs::path& file, DWORD share)
        : h_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Holder() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE h_;
};

TEST(ExportPlanOnWindows, ACardHeldWithoutSharingCannotBeReadAndIsNotCalledNoCard) {
    test::TempFolder tmp;
    const fs::path game = tmp / "game";
    test::make_game_folder(game, {{"Bob", test::game_save(3), 1041292800}});
    const fs::path card = tmp / "Mcd001.ps2";
    const Bytes original = test::CardBuilder().image(true);
    test::write_file(card, original);
    const ExportRequest request{game, "Bob", game_discs()[0], card, false, false};
    const auto no_pcsx2 = [] { return false; };
    struct Case {
        DWORD share;
        TargetKind kind;
        bool unreadable;
    };
    const Case cases[] = {
        // As an emulator holds its card: others may read it, so it is a card as ever.
        {FILE_SHARE_READ | FILE_SHARE_WRITE, TargetKind::kind_card_image, false},
        {0, TargetKind::kind_refused, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Holder holder(card, c.share);
        ASSERT_TRUE(holder.ok());
        const ExportPlan p = judge_export(request, no_pcsx2).plan;
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.unreadable, c.unreadable);
        if (c.unreadable) {
            const std::string refusal =
                "Mcd001.ps2 cannot be read: " + os::system_message(ERROR_SHARING_VIOLATION);
            EXPECT_EQ(p.refusal, refusal);
            const Outcome o = export_profile(request);
            EXPECT_FALSE(o.done);
            EXPECT_EQ(o.error, refusal);
        } else {
            EXPECT_EQ(p.refusal, "");
        }
    }
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
