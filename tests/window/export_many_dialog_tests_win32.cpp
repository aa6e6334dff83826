// Several profiles exported at once in the running window: two profiles selected as Ctrl and a
// click select them, the dialog's disc and format and the folder picker answered from a second
// thread as a user answers them, then the files in the folder and the status line.
#include <gtest/gtest.h>

#include "os/wide_text_win32.h"
#include "support/test_files.h"
#include "ui/win32/export_many_dialog.h"
#include "window/dialog_answers_win32.h"
#include "window/window_tests_win32.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::DialogAnswers;

constexpr int europe_radio = 101;

class ExportManyDialog : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::make_profile_save(game, "Ann", test::game_save(1));
        fs::create_directories(out);
    }
    // Ann and Bob selected together, as a click and a Ctrl+click select them.
    void select_ann_and_bob() { ASSERT_TRUE(select_profiles({"Ann", "Bob"})); }
    fs::path out = tmp / "out";
};

TEST_F(ExportManyDialog, TwoProfilesForEuropeAsMaxDriveFiles) {
    open({card});
    select_ann_and_bob();
    EXPECT_EQ(driver().text_of(driver().control(ui::MainControl::export_button)),
              "&Export 2 profiles...");
    ASSERT_TRUE(driver().enabled(ui::MainControl::export_button));
    std::wstring asked;
    bool picked = false;
    DialogAnswers answers([&] {
        HWND d = test::wait_for_dialog(L"Export - Cardferry");
        asked = test::dialog_text(d);
        test::click_radio(d, europe_radio);
        test::click_button(d, ui::first_export_many_link + 1);  // .max
        picked = test::pick_in_system_dialog(L"The folder to put the profiles' save files in",
                                             out.native());
    });
    click(ui::MainControl::export_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty()) << utf8_from_wide(answers.unexpected.front());
    EXPECT_NE(asked.find(L"Export 2 profiles, one save file each"), std::wstring::npos);
    EXPECT_NE(asked.find(L"As .max files"), std::wstring::npos);
    EXPECT_TRUE(picked);
    EXPECT_EQ(status_text(), "Exported 2 profiles.");
    EXPECT_EQ(status_kind(), ui::StatusKind::success);
    EXPECT_TRUE(fs::exists(out / "Ann.max"));
    EXPECT_TRUE(fs::exists(out / "Bob.max"));
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
