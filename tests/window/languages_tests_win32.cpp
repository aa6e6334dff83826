// The window in each language as its user meets it: the real window made in the language,
// its buttons and labels read back, each text measured in the control's own font against the
// control's width, at the screen's density.
#include <gtest/gtest.h>

#include "os/owned_win32.h"
#include "os/wide_text_win32.h"
#include "support/language_scope.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "ui/access_keys.h"
#include "ui/main_controls.h"
#include "ui/scaling.h"
#include "ui/status_messages.h"
#include "ui/win32/handle_cast.h"
#include "window/window_driver.h"

namespace cardferry::test {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using ui::MainControl;

// How wide the control's text is in the control's font, as the control draws it.
int drawn_width(HWND control, const std::wstring& text) {
    const WindowDc dc(control);
    const Selected font(dc.get(), ui::handle_from<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT extent{};
    DrawTextW(dc.get(), text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    return extent.right - extent.left;
}

class LanguagesWindowTest : public ::testing::Test {
  protected:
    LanguagesWindowTest() {
        make_game_folder(game, {{"Player1", game_save(9)}});
        write_file(
            card,
            card_with({{"BASLUS-29174NR2", 1700000000, {{"BASLUS-29174NR2", game_save(1)}}}}));
    }
    ScopedEnv no_name{"CARDFERRY_NAME", nullptr};
    TempFolder temp;
    fs::path game = temp / "game";
    fs::path card = temp / "Mcd001.ps2";
};

TEST_F(LanguagesWindowTest, EachLanguagesTextsAreShownWholeInTheRealControls) {
    for (const LanguageInfo& language : languages()) {
        LanguageScope scope(language.language);
        WindowDriver w(ui::WindowStart{{card}, game});
        const int dpi = w.window().dpi();
        for (const ui::MainControlInfo& info : ui::main_controls()) {
            ui::ControlTextWidths slots;
            if (ui::text_width_slot(slots, info.control) == nullptr) continue;
            const HWND control = w.child(static_cast<int>(ui::index_of(info.control)));
            const std::string shown = w.text_of(control);
            EXPECT_EQ(shown, ui::control_text(info)) << language.code;
            if (language.language != Language::en) {
                EXPECT_NE(shown, ui::with_access_key(info.text.text, info.text.key))
                    << language.code << " keeps English";
            }
            RECT client{};
            GetClientRect(control, &client);
            // A button's frame and margins, and the Help and About buttons' icons, beside it.
            int beside = info.kind == ui::ControlKind::button ? ui::scaled(12, dpi) : 0;
            if (info.look == ui::ControlLook::help_icon || info.look == ui::ControlLook::info_icon)
                beside += ui::scaled(20, dpi);
            EXPECT_LE(drawn_width(control, wide_from_utf8(shown)) + beside, client.right)
                << language.code << ": \"" << shown << "\" is cut at " << dpi << " dpi";
        }
        EXPECT_EQ(w.status(), ui::saves_count_message(1)) << language.code;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::test
