// Several saves imported at once in the running window: the rows selected with Ctrl+A, the
// dialog of their names answered from a second thread as a user answers it (a name typed over,
// a refused one and its reason, Enter or Esc), the status line, Undo, and the game folder on
// disk compared byte for byte with what it was.
#include <gtest/gtest.h>

#include <map>

#include "card/save_folder.h"
#include "os/wide_text_win32.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "ui/win32/import_names_dialog.h"
#include "window/dialog_answers_win32.h"
#include "window/window_tests_win32.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::DialogAnswers;

const std::wstring names_title = L"Import - Cardferry";
constexpr std::int64_t jan5 = 1041800040;  // 2003-01-05 20:54 UTC

// Every file below the folder with its bytes, to compare a folder before and after.
std::map<std::string, Bytes> tree(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        files[name] = entry.is_regular_file() ? test::read_file(entry.path()) : Bytes{};
    }
    return files;
}

std::wstring cell(HWND list, int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// What a user types into the dialog's focused field: its text selected as a double click
// selects it, then each character as its key sends it.
void type_over(HWND dialog, const std::wstring& text) {
    const HWND field = GetDlgItem(dialog, ui::import_names_field_id);
    SendMessageW(field, EM_SETSEL, 0, -1);
    for (wchar_t c : text)
        SendMessageW(field, WM_CHAR, c, 1);
}

// Whether the keyboard comes to the dialog's control of this id within a second.
bool focus_comes_to(HWND dialog, int id) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    for (int i = 0; i < 50; ++i) {
        if (GetGUIThreadInfo(thread, &info) && info.hwndFocus == GetDlgItem(dialog, id))
            return true;
        Sleep(20);
    }
    return false;
}

// A click on a row of the dialog's list.
void click_row(HWND dialog, int row) {
    const HWND list = GetDlgItem(dialog, ui::import_names_list_id);
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
}

// Beside the Europe card of every dialog test (whose save no profile has), a card of a USA save
// and of Bob's own save.
class ImportManyDialog : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::write_file(second,
                         test::card_with({
                             {"BASLUS-29174NR2", jan5, {{"BASLUS-29174NR2", test::game_save(1)}}},
                             {"BKSLPM-64410NR2", jan5, {{"BKSLPM-64410NR2", bob_save}}},
                         }));
    }
    // The window open on both cards, every row selected with Ctrl+A.
    void open_and_select_all() {
        open({card, second});
        ASSERT_EQ(save_row_count(), 3);
        driver().select_row(0);
        driver().press_ctrl('A');
        ASSERT_EQ(driver().selected_rows(), (std::vector<int>{0, 1, 2}));
    }
    fs::path second = tmp / "Mcd002.ps2";
};

TEST_F(ImportManyDialog, NamesChangedARefusedOneThenEnterAndUndo) {
    open_and_select_all();
    const auto before = tree(game);
    EXPECT_EQ(driver().text_of(driver().control(ui::MainControl::import_button)),
              "&Import 3 saves...");
    EXPECT_TRUE(driver().enabled(ui::MainControl::import_button));
    EXPECT_EQ(status_text(),
              "3 saves selected: press Import to see the name each new profile gets, and make "
              "them.");

    std::vector<std::wstring> names_shown, checks_shown;
    std::wstring reason, skipped;
    bool refused_blocks = false, fixed_allows = false;
    DialogAnswers answers([&] {
        HWND d = test::wait_for_dialog(names_title);
        if (d == nullptr) return;
        const HWND list = GetDlgItem(d, ui::import_names_list_id);
        for (int row = 0; row < 3; ++row) {
            names_shown.push_back(cell(list, row, 2));
            checks_shown.push_back(cell(list, row, 3));
        }
        // The save Bob has: its row names him, and its name cannot be typed.
        click_row(d, 2);
        skipped = cell(list, 2, 3);
        // Back to the first save, and Tab to the field of its name.
        click_row(d, 0);
        test::press_key(d, VK_TAB);
        if (!focus_comes_to(d, ui::import_names_field_id)) return;
        // Its name typed over with a name Windows keeps, then with Ann, and Enter in the field.
        type_over(d, L"con");
        reason = test::control_text(d, ui::import_names_reason_id);
        refused_blocks = IsWindowEnabled(GetDlgItem(d, IDOK)) == FALSE;
        type_over(d, L"Ann");
        fixed_allows = IsWindowEnabled(GetDlgItem(d, IDOK)) != FALSE;
        test::press_key(d, VK_RETURN);
    });
    driver().press(VK_RETURN);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty()) << utf8_from_wide(answers.unexpected.front());

    // Rows in the list's order: the ready saves in the order found.
    EXPECT_EQ(names_shown, (std::vector<std::wstring>{L"EU 2001-09-09", L"US 2003-01-05", L"Bob"}));
    EXPECT_EQ(checks_shown,
              (std::vector<std::wstring>{L"OK", L"OK", L"The profile Bob has this save."}));
    EXPECT_EQ(reason, L"Windows keeps that name for itself.");
    EXPECT_TRUE(refused_blocks);
    EXPECT_TRUE(fixed_allows);
    EXPECT_EQ(skipped, L"The profile Bob has this save.");

    EXPECT_EQ(status_text(), "Made 2 profiles; 1 save was a profile already.");
    EXPECT_EQ(status_kind(), ui::StatusKind::success);
    EXPECT_EQ(driver().profiles(), (std::vector<std::string>{"Ann", "Bob", "US 2003-01-05"}));
    EXPECT_EQ(test::read_file(game / "saves" / "Ann" / "save.dat"), card_save);
    EXPECT_EQ(test::read_file(game / "saves" / "US 2003-01-05" / "save.dat"), test::game_save(1));

    const HWND undo = driver().control(ui::MainControl::undo);
    ASSERT_TRUE(IsWindowVisible(undo));
    driver().press_alt('U');
    EXPECT_EQ(status_text(),
              "Took back the 2 profiles the import made: in the Recycle Bin, as the import found "
              "the game.");
    EXPECT_FALSE(IsWindowVisible(undo));
    EXPECT_EQ(driver().profiles(), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(tree(game), before);
}

TEST_F(ImportManyDialog, EscMakesNothing) {
    open_and_select_all();
    const auto before = tree(game);
    bool shown = false;
    DialogAnswers answers([&] {
        HWND d = test::wait_for_dialog(names_title);
        shown = d != nullptr;
        if (d != nullptr) test::press_key(d, VK_ESCAPE);
    });
    click(ui::MainControl::import_button);
    answers.finish();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(tree(game), before);
    EXPECT_FALSE(IsWindowVisible(driver().control(ui::MainControl::undo)));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
