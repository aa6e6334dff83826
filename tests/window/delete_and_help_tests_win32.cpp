// The delete confirmation, the PCSX2 warning in the card questions, and the help and About
// windows, in the running window, answered by a second thread as a user would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "actions/delete_found.h"
#include "base/version.h"
#include "os/text.h"
#include "os/wide_text_win32.h"
#include "support/card_builder.h"
#include "ui/help_layout.h"
#include "ui/help_text.h"
#include "ui/win32/copies_dialog.h"
#include "ui/win32/help_window.h"
#include "window/dialog_answers_win32.h"
#include "window/window_tests_win32.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::DialogAnswers;

const std::wstring question_title = L"Cardferry";
const std::wstring pcsx2_paragraph =
    L"PCSX2 is running. If this card is inserted in it, close PCSX2 (or eject the card) first: "
    L"while it has the card it may write its own copy over the change.";

class DeleteFromWindow : public test::WindowTest {
  protected:
    // The saves list's row menu as the menu key or Shift+F10 opens it: the system tells the
    // window of a menu at (-1, -1).
    void open_row_menu_by_key() {
        const HWND list = driver().window().saves_list();
        SetFocus(list);
        PostMessageW(driver().hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list),
                     MAKELPARAM(-1, -1));
        driver().pump();
    }
};

TEST_F(DeleteFromWindow, ASaveOffACardThroughTheConfirmation) {
    open({card});
    ASSERT_TRUE(select_save("BESLES-58246NR2", card));
    const int rows = save_row_count();
    const Bytes before = test::read_file(card);
    std::wstring question;
    DialogAnswers answers([&] {
        HWND q = test::wait_for_dialog(question_title);
        question = test::dialog_text(q);
        test::click_button(q, IDYES);
    });
    click(ui::MainControl::delete_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_NE(question.find(L"Delete this save from the card?"), std::wstring::npos);
    EXPECT_NE(question.find(L"It is taken off the card. The card's copy as it was is kept beside "
                            L"it (Mcd001.ps2.bak)."),
              std::wstring::npos)
        << utf8_from_wide(question);
    EXPECT_EQ(question.find(L"PCSX2"), std::wstring::npos);
    EXPECT_FALSE(find_save_in(card, "BESLES-58246NR2").has_value());
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak"), before);
    EXPECT_EQ(save_row_count(), rows - 1);
    EXPECT_EQ(status_text(),
              "Deleted Europe save (BESLES-58246NR2) from Mcd001.ps2; the card's copy as it was "
              "is Mcd001.ps2.bak.");
    EXPECT_EQ(status_kind(), ui::StatusKind::success);
}

// Undo beside the status line puts the deleted save back: pressed with a click, then, after a
// second delete, reached by the keyboard (Tab to it, and Alt+U); it goes with the next action.
TEST_F(DeleteFromWindow, UndoPutsTheSaveBackByClickAndByKeyboard) {
    open({card});
    const Bytes before = test::read_file(card);
    const HWND undo = driver().control(ui::MainControl::undo);
    const auto delete_the_save = [&] {
        ASSERT_TRUE(select_save("BESLES-58246NR2", card));
        DialogAnswers answers(
            [&] { test::click_button(test::wait_for_dialog(question_title), IDYES); });
        click(ui::MainControl::delete_button);
        answers.finish();
        ASSERT_FALSE(find_save_in(card, "BESLES-58246NR2").has_value());
        ASSERT_TRUE(IsWindowVisible(undo));
    };
    delete_the_save();
    click(ui::MainControl::undo);
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_TRUE(find_save_in(card, "BESLES-58246NR2").has_value());
    EXPECT_TRUE(select_save("BESLES-58246NR2", card));  // its row is back
    EXPECT_EQ(status_text(),
              "Put back Mcd001.ps2 as it was before the delete; the card as it was is "
              "Mcd001.ps2.bak2.");
    EXPECT_EQ(status_kind(), ui::StatusKind::success);
    EXPECT_FALSE(IsWindowVisible(undo));

    // By the keyboard: Shift+Tab goes from the name field back to Undo, and Alt+U presses it.
    delete_the_save();
    SetFocus(driver().control(ui::MainControl::name_field));
    driver().press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), undo);
    driver().press_alt('u');
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_EQ(status_text(),
              "Put back Mcd001.ps2 as it was before the delete; the card as it was is "
              "Mcd001.ps2.bak4.");
    EXPECT_FALSE(IsWindowVisible(undo));
    EXPECT_NE(GetFocus(), undo);

    // The next action takes it away: Refresh.
    delete_the_save();
    click(ui::MainControl::refresh);
    EXPECT_FALSE(IsWindowVisible(undo));
    driver().press_alt('u');
    EXPECT_FALSE(find_save_in(card, "BESLES-58246NR2").has_value());
}

// The save row's menu from the keyboard (the menu key or Shift+F10), its first
// item chosen with the arrow and Enter, then the copies dialog: the older copy chosen and put
// back with its button; the card as it was is kept as one more copy.
HWND wait_for_menu(DWORD timeout_ms = 5000) {
    for (DWORD waited = 0; waited < timeout_ms; waited += 20) {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu != nullptr && IsWindowVisible(menu)) return menu;
        Sleep(20);
    }
    return nullptr;
}

TEST_F(DeleteFromWindow, TheRowMenuOpensTheCardsCopiesAndPutsOneBack) {
    const Bytes now = test::read_file(card);
    const Bytes older = test::card_with({}, true);
    test::write_file(tmp / "Mcd001.ps2.bak", older);
    test::set_mtime(tmp / "Mcd001.ps2.bak", 1700000000);
    test::write_file(tmp / "Mcd001.ps2.bak2", now);
    test::set_mtime(tmp / "Mcd001.ps2.bak2", 1700003600);
    open({card});
    ASSERT_TRUE(select_save("BESLES-58246NR2", card));
    std::wstring shown;
    bool had_menu = false;
    DialogAnswers answers([&] {
        const HWND menu = wait_for_menu();
        had_menu = menu != nullptr;
        if (menu == nullptr) return;
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        const HWND dialog = test::wait_for_dialog(L"Earlier copies - Cardferry");
        if (dialog == nullptr) return;
        shown = test::dialog_text(dialog);
        test::click_radio(dialog, ui::first_copy_radio + 1);
        test::click_button(dialog, ui::put_back_button_id);
    });
    open_row_menu_by_key();
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_TRUE(had_menu);
    EXPECT_NE(shown.find(L"Earlier copies of Mcd001.ps2"), std::wstring::npos)
        << utf8_from_wide(shown);
    EXPECT_NE(shown.find(L"Mcd001.ps2.bak2, "), std::wstring::npos) << utf8_from_wide(shown);
    EXPECT_LT(shown.find(L"Mcd001.ps2.bak2, "), shown.find(L"Mcd001.ps2.bak, "));
    EXPECT_EQ(test::read_file(card), older);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak3"), now);
    EXPECT_EQ(status_text(),
              "Put back Mcd001.ps2 from Mcd001.ps2.bak; the card as it was is Mcd001.ps2.bak3.");
}

// The copies dialog has no Cancel button, only Close: Esc closes it as it closes any dialog,
// and nothing is put back.
TEST_F(DeleteFromWindow, EscClosesTheCopiesDialogAndPutsNothingBack) {
    const Bytes now = test::read_file(card);
    test::write_file(tmp / "Mcd001.ps2.bak", test::card_with({}, true));
    open({card});
    ASSERT_TRUE(select_save("BESLES-58246NR2", card));
    bool closed = false;
    DialogAnswers answers([&] {
        const HWND menu = wait_for_menu();
        if (menu == nullptr) return;
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        const HWND dialog = test::wait_for_dialog(L"Earlier copies - Cardferry");
        if (dialog == nullptr) return;
        test::press_key(dialog, VK_ESCAPE);
        for (int i = 0; i < 100 && IsWindow(dialog); ++i)
            Sleep(20);
        closed = !IsWindow(dialog);
    });
    open_row_menu_by_key();
    answers.finish();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(test::read_file(card), now);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak2"));
}

// The row menu's copy of a card in its other form: the menu key in the list, the item for a
// device chosen with the keyboard (the one for PCSX2 is off for a card with ECC), the system's
// save dialog answered with a name, and the copy made without the ECC area beside the card.
TEST_F(DeleteFromWindow, TheRowMenuCopiesACardAsACardForADevice) {
    open({card});
    ASSERT_TRUE(select_save("BESLES-58246NR2", card));
    const Bytes before = test::read_file(card);
    std::wstring preset;
    bool had_menu = false;
    DialogAnswers answers([&] {
        const HWND menu = wait_for_menu();
        had_menu = menu != nullptr;
        if (menu == nullptr) return;
        // Earlier copies, Show in folder, then (past the separator) the copy for a device.
        for (int i = 0; i < 3; ++i)
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        const HWND s = test::wait_for_dialog(L"Copy the card as a card for a device");
        if (s == nullptr) return;
        preset = test::control_text(s, test::system_dialog_name_field);
        SetDlgItemTextW(s, test::system_dialog_name_field, (tmp.path() / L"for the SD").c_str());
        test::click_button_control(s, IDOK);
    });
    open_row_menu_by_key();
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_TRUE(had_menu);
    EXPECT_EQ(preset, L"Mcd001");
    const fs::path copy = tmp / "for the SD.mcd";
    ASSERT_TRUE(fs::exists(copy)) << status_text();
    EXPECT_EQ(fs::file_size(copy), 8388608u);
    const auto save = find_save_in(copy, "BESLES-58246NR2");
    EXPECT_TRUE(save.has_value());
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_EQ(status_text(),
              "Made for the SD.mcd from Mcd001.ps2, without the ECC area (8388608 bytes); read "
              "back, it holds the card's 1 folder byte for byte.");
}

// A card its owner marked read-only is refused before anything is asked: it stays as it is,
// read-only mark and all, and no backup is made.
TEST_F(DeleteFromWindow, AReadOnlyCardIsRefusedBeforeTheQuestion) {
    open({card});
    ASSERT_TRUE(select_save("BESLES-58246NR2", card));
    const Bytes before = test::read_file(card);
    SetFileAttributesW(card.c_str(), FILE_ATTRIBUTE_READONLY);
    DialogAnswers answers([] {});
    click(ui::MainControl::delete_button);
    answers.finish();
    const DWORD attributes = GetFileAttributesW(card.c_str());
    SetFileAttributesW(card.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(status_text(), "Not deleted: Mcd001.ps2 is read-only (nothing was changed).");
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
}

TEST_F(DeleteFromWindow, EnterInTheConfirmationPressesCancel) {
    ui::MainWindow& window = open({card});
    ASSERT_TRUE(select_save("BESLES-58246NR2", card));
    window.show_status("before", ui::StatusKind::plain);
    const Bytes before = test::read_file(card);
    DialogAnswers answers(
        [&] { test::press_key(test::wait_for_dialog(question_title), VK_RETURN); });
    click(ui::MainControl::delete_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
    EXPECT_EQ(status_text(), "before");
}

// With a program named like the emulator running, every question about a card image warns
// about it; a folder card's never does, since PCSX2 does not hold folders so.
TEST_F(DeleteFromWindow, ThePcsx2WarningInTheCardQuestionsOnly) {
    const fs::path folder_card = tmp / "Mcd002";
    fs::create_directories(folder_card / "BASLUS-29174NR2");
    test::write_file(folder_card / "BASLUS-29174NR2" / "BASLUS-29174NR2", test::game_save(5));
    const fs::path empty_card = tmp / "Mcd003.ps2";
    test::write_file(empty_card, test::card_with({}, false));
    open({card, folder_card});
    test::FakePcsx2 pcsx2(tmp.path());
    ASSERT_TRUE(pcsx2.started());

    struct Case {
        const char* what;
        std::function<void()> start;
        bool warns;
    } cases[] = {
        {"delete from a card",
         [&] {
             ASSERT_TRUE(select_save("BESLES-58246NR2", card));
             click(ui::MainControl::delete_button);
         },
         true},
        {"delete from a folder card",
         [&] {
             ASSERT_TRUE(select_save("BASLUS-29174NR2", folder_card));
             click(ui::MainControl::delete_button);
         },
         false},
    };
    for (const Case& c : cases) {
        std::wstring question;
        DialogAnswers answers([&] {
            HWND q = test::wait_for_dialog(question_title);
            question = test::dialog_text(q);
            test::click_button(q, IDCANCEL);
        });
        c.start();
        answers.finish();
        EXPECT_FALSE(question.empty()) << c.what;
        EXPECT_EQ(question.find(pcsx2_paragraph) != std::wstring::npos, c.warns)
            << c.what << ": " << utf8_from_wide(question);
        if (!c.warns) {
            EXPECT_NE(question.find(L"Its folder goes to the Recycle Bin, where it can be had back "
                                    L"from."),
                      std::wstring::npos);
            EXPECT_EQ(question.find(L"PCSX2"), std::wstring::npos);
        }
    }

    // The export questions: over the Europe save on a card, onto a card without the save, and
    // into a folder card that has the save's folder.
    struct ExportCase {
        const char* what;
        int link;
        int radio;
        fs::path target;
        const wchar_t* instruction;
        const wchar_t* action;
        bool warns;
    } exports[] = {
        {"card with the save", 201, 101, card, L"The card has a save for this disc already",
         L"Write over it", true},
        {"card without it", 201, 100, empty_card, L"PCSX2 is running", L"Write anyway", true},
        {"folder card", 202, 100, folder_card, L"There is a save for this disc there already",
         L"Write over it", false},
    };
    ASSERT_TRUE(select_profile("Bob"));
    for (const ExportCase& c : exports) {
        std::wstring question;
        DialogAnswers answers([&] {
            HWND d = test::wait_for_dialog(L"Export - Cardferry");
            test::click_radio(d, c.radio);
            test::click_button(d, c.link);
            test::pick_in_system_dialog(c.link == 201
                                            ? L"The memory card image to write the save on"
                                            : L"The folder card (or folder) to put the "
                                              L"save's folder in",
                                        c.target.native());
            HWND q = test::wait_for_dialog(question_title);
            question = test::dialog_text(q);
            test::click_button(q, IDCANCEL);
        });
        click(ui::MainControl::export_button);
        answers.finish();
        EXPECT_TRUE(answers.unexpected.empty()) << c.what;
        EXPECT_NE(question.find(c.instruction), std::wstring::npos) << c.what;
        EXPECT_NE(question.find(c.action), std::wstring::npos) << c.what;
        EXPECT_EQ(question.find(pcsx2_paragraph) != std::wstring::npos, c.warns)
            << c.what << ": " << utf8_from_wide(question);
        if (!c.warns) {
            EXPECT_EQ(question.find(L"PCSX2"), std::wstring::npos) << c.what;
        }
    }
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
    EXPECT_FALSE(fs::exists(tmp / "Mcd003.ps2.bak"));
}

// Click of the left mouse button at a point of the screen, as the user's hand makes it: the
// system gives it to whatever window is there and takes input.
void click_at(POINT at) {
    SetCursorPos(at.x, at.y);
    INPUT clicks[2] = {};
    clicks[0].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

// A save's folder on a RAM disk, which has no Recycle Bin: the shell asks before it would
// destroy it. The question stands over the main window, which takes no input meanwhile: a
// click on its Close button does nothing, and the delete ends as the answer says.
TEST_F(DeleteFromWindow, TheShellsQuestionStandsOverTheWindowWhichWaitsForIt) {
    const char* ram = std::getenv("CARDFERRY_RAM_DISK");
    if (ram == nullptr) GTEST_SKIP() << "no RAM disk for this test (the test run mounts one)";
    const fs::path folder_card = fs::path(wide_from_utf8(ram)) / "window-question" / "Mcd002";
    std::error_code ec;
    fs::remove_all(folder_card.parent_path(), ec);
    fs::create_directories(folder_card / "BKSLPM-64410NR2");
    test::write_file(folder_card / "BKSLPM-64410NR2" / "BKSLPM-64410NR2", test::game_save(6));
    ui::MainWindow& window = open({folder_card});
    const HWND main = window.hwnd();
    ASSERT_TRUE(select_save("BKSLPM-64410NR2", folder_card));
    RECT close_button{};
    GetWindowRect(driver().control(ui::MainControl::close), &close_button);

    HWND question_owner = nullptr;
    bool main_disabled = false;
    bool main_stayed = false;
    DialogAnswers answers([&] {
        test::click_button(test::wait_for_dialog(question_title), IDYES);
        HWND shell = test::wait_for_window(L"Confirm file deletion", 20000);
        if (shell == nullptr) return;
        question_owner = GetWindow(shell, GW_OWNER);
        main_disabled = !IsWindowEnabled(main);
        click_at({(close_button.left + close_button.right) / 2,
                  (close_button.top + close_button.bottom) / 2});
        Sleep(500);
        main_stayed = IsWindow(main) != FALSE && IsWindow(shell) != FALSE;
        test::press_key(shell, VK_ESCAPE);  // No: the folder stays
    });
    click(ui::MainControl::delete_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(question_owner, main);
    EXPECT_TRUE(main_disabled);
    EXPECT_TRUE(main_stayed);
    ASSERT_TRUE(IsWindow(main));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_TRUE(fs::exists(folder_card / "BKSLPM-64410NR2" / "BKSLPM-64410NR2"));
    EXPECT_EQ(status_text(), "Not deleted: cannot move " +
                                 utf8_from_path(folder_card / "BKSLPM-64410NR2") +
                                 " to the Recycle Bin.");
    EXPECT_EQ(status_kind(), ui::StatusKind::warning);
    fs::remove_all(folder_card.parent_path(), ec);
}

class HelpAndAbout : public test::WindowTest {};

// However the help window closes, the main window is usable again before the help window
// goes, so that the system gives the activation back to it: another program's window beside
// it is never activated on the way.
TEST_F(HelpAndAbout, EveryWayTheHelpClosesGivesTheMainWindowBack) {
    ui::MainWindow& window = open({});
    // Wherever the main window has been moved to.
    SetWindowPos(window.hwnd(), nullptr, 37, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const test::Bystander other;
    const DWORD thread = GetCurrentThreadId();
    struct Way {
        const char* what;
        std::function<void(HWND)> close;
        bool quits;
    } ways[] = {
        {"Esc", [](HWND help) { test::press_key(help, VK_ESCAPE); }, false},
        {"Enter", [](HWND help) { test::press_key(help, VK_RETURN); }, false},
        {"OK", [](HWND help) { test::click_button_control(help, IDOK); }, false},
        {"the close box", [](HWND help) { test::press_close_box(help); }, false},
        {"a quit arriving", [thread](HWND) { PostThreadMessageW(thread, WM_QUIT, 7, 0); }, true},
    };
    for (const Way& way : ways) {
        SetForegroundWindow(window.hwnd());
        SetActiveWindow(window.hwnd());
        driver().pump();
        const int activations_before = other.activations();
        bool main_disabled = false;
        std::wstring text;
        RECT help_rect{};
        DialogAnswers answers([&] {
            HWND help = test::wait_for_window(L"Help - Cardferry");
            main_disabled = !IsWindowEnabled(window.hwnd());
            GetWindowRect(help, &help_rect);
            text = test::dialog_text(help);
            way.close(help);
        });
        if (way.quits) {
            ui::run_help(window);  // as from the main loop, which then gets the quit
        } else {
            click(ui::MainControl::help);
        }
        answers.finish();
        EXPECT_TRUE(main_disabled) << way.what;
        // Centred on the main window, rounding as integer division does, as far as the work
        // area of its screen lets it be (a screen lower than the help window at 192 dpi).
        RECT main_rect{};
        GetWindowRect(window.hwnd(), &main_rect);
        MONITORINFO screen{};
        screen.cbSize = sizeof screen;
        GetMonitorInfoW(MonitorFromWindow(window.hwnd(), MONITOR_DEFAULTTONEAREST), &screen);
        const RECT work = screen.rcWork;
        const LONG w = help_rect.right - help_rect.left;
        const LONG h = help_rect.bottom - help_rect.top;
        const LONG left = (main_rect.left + main_rect.right - w) / 2;
        const LONG top = (main_rect.top + main_rect.bottom - h) / 2;
        EXPECT_EQ(help_rect.left, std::max(work.left, std::min(left, work.right - w))) << way.what;
        EXPECT_EQ(help_rect.top, std::max(work.top, std::min(top, work.bottom - h))) << way.what;
        EXPECT_LE(help_rect.bottom, work.bottom) << way.what;
        EXPECT_NE(text.find(wide_from_utf8(ui::help_text())), std::wstring::npos) << way.what;
        EXPECT_FALSE(IsWindow(FindWindowW(L"NR2SavesHelp", nullptr))) << way.what;
        EXPECT_TRUE(IsWindowEnabled(window.hwnd())) << way.what;
        EXPECT_EQ(GetActiveWindow(), window.hwnd()) << way.what;
        EXPECT_EQ(other.activations(), activations_before) << way.what;
        if (way.quits) {
            // The quit belongs to the main loop, with its exit code.
            MSG msg;
            ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << way.what;
            EXPECT_EQ(msg.wParam, 7u);
        }
    }
}

// The help window moved to a screen of another density lays itself out for it.
TEST_F(HelpAndAbout, TheHelpWindowFollowsItsOwnScreensDensity) {
    ui::MainWindow& window = open({});
    HWND help = ui::open_help_window(window);
    ASSERT_NE(help, nullptr);
    driver().pump();
    const int dpi = window.dpi() == 96 ? 144 : 96;
    RECT outer{};
    GetWindowRect(help, &outer);
    RECT suggested{outer.left, outer.top, outer.left + 100, outer.top + 100};
    SendMessageW(help, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    driver().pump();
    const ui::HelpLayout l = ui::layout_help_window(dpi);
    RECT client{};
    GetClientRect(help, &client);
    EXPECT_EQ(client.right, l.client.width);
    EXPECT_EQ(client.bottom, l.client.height);
    HWND ok = GetDlgItem(help, IDOK);
    RECT r{};
    GetWindowRect(ok, &r);
    MapWindowPoints(nullptr, help, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, l.ok.left);
    EXPECT_EQ(r.top, l.ok.top);
    EXPECT_EQ(r.right - r.left, l.ok.width);
    EXPECT_EQ(r.bottom - r.top, l.ok.height);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ok, WM_GETFONT, 0, 0)), sizeof font, &font);
    LOGFONTW main_font{};
    GetObjectW(window.normal_font(), sizeof main_font, &main_font);
    EXPECT_EQ(font.lfHeight, MulDiv(main_font.lfHeight, dpi, window.dpi()));
    DestroyWindow(help);
}

// The About box closes as a dialog does: with OK, Enter, Esc and its close box, though it has
// no Cancel button (wine's task dialog would leave Esc out for that).
TEST_F(HelpAndAbout, AboutShowsTheVersionAndClosesWithOkEnterEscOrItsCloseBox) {
    open({});
    const struct {
        const char* way;
        std::function<void(HWND)> close;
    } ways[] = {
        {"OK", [](HWND about) { test::click_button(about, IDOK); }},
        {"Enter", [](HWND about) { test::press_key(about, VK_RETURN); }},
        {"Esc", [](HWND about) { test::press_key(about, VK_ESCAPE); }},
        {"the close box", [](HWND about) { test::press_close_box(about); }},
    };
    for (const auto& w : ways) {
        std::wstring text;
        DialogAnswers answers([&] {
            HWND about = test::wait_for_dialog(L"About - Cardferry");
            text = test::dialog_text(about);
            w.close(about);
            // Closed by the key, not by the answers' sweep of what is left open.
            for (int i = 0; i < 100 && IsWindow(about); ++i)
                Sleep(20);
        });
        click(ui::MainControl::about);
        answers.finish();
        EXPECT_TRUE(answers.unexpected.empty()) << w.way;
        EXPECT_NE(text.find(L"Version " + wide_from_utf8(program_version)), std::wstring::npos)
            << utf8_from_wide(text);
        EXPECT_NE(text.find(L"PS2 Memory card game ferrier"), std::wstring::npos);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
