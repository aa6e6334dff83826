// The main window as its user meets it: started on a game folder and a card, driven by the
// keys, clicks and drops a user makes, read back through its texts, rows and buttons.
#include <gtest/gtest.h>

#include "formats/psu.h"
#include "os/faults.h"
#include "os/wide_text_win32.h"
#include "port/profiles.h"
#include "support/card_builder.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "ui/main_layout.h"
#include "ui/scaling.h"
#include "ui/win32/help_window.h"
#include "window/dialog_answers_win32.h"
#include "window/window_driver.h"
#include "window/window_tests_win32.h"

namespace cardferry::test {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using ui::MainControl;

const std::int64_t saved_at = 1700000000;
const std::string ready_title = "USA save (BASLUS-29174NR2)";
const std::string grey_title = "Europe save (BESLES-58246NR2)";

class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() {
        make_game_folder(game, {{"Player1", game_save(9)}});
        write_file(card,
                   card_with({{"BESLES-58246NR2", saved_at, {{"BESLES-58246NR2", Bytes(12, 1)}}},
                              {"BASLUS-29174NR2", saved_at, {{"BASLUS-29174NR2", game_save(1)}}}}));
        fs::create_directories(empty_folder);
    }

    ui::WindowStart line(const fs::path& game_folder, std::vector<fs::path> files) const {
        ui::WindowStart l;
        l.game = game_folder;
        l.files = std::move(files);
        return l;
    }

    ScopedEnv no_name{"CARDFERRY_NAME", nullptr};
    TempFolder temp;
    fs::path game = temp / "game";
    fs::path card = temp / "Mcd001.ps2";
    fs::path empty_folder = temp / "Nothing here";
};

TEST_F(MainWindowTest, OpensWithItsControlsInTabOrderAndTheActionsOff) {
    WindowDriver w(line(game, {card}));
    wchar_t name[64] = {};
    GetClassNameW(w.hwnd(), name, 64);
    EXPECT_STREQ(name, L"NR2Cardferry");
    EXPECT_EQ(w.text_of(w.hwnd()), "Cardferry");

    // The controls in the order of the table, with their texts and access keys; a label's
    // text carries its key's marker, a heading's and the status line's do not. Each has the id
    // a tool finds it by, its class, its class's own styles and its Tab stop as it was made (the
    // styles the controls and the dialog keys change as they go aside: a border, a scroll bar,
    // being enabled, shown or Enter's button).
    constexpr DWORD button = WS_TABSTOP;
    constexpr DWORD list_box = WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | LBS_EXTENDEDSEL;
    constexpr DWORD list_view = WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;  // several rows
    struct Expected {
        const char* text;
        int id;
        const wchar_t* window_class;
        DWORD style;
    } expected[] = {{"", 0, L"Static", SS_ICON | SS_REALSIZECONTROL},
                    {"RVX Nightrun 2", 0, L"Static", SS_NOPREFIX},
                    {"PS2 Memory card game ferrier", 0, L"Static", SS_NOPREFIX},
                    {" &Help", 110, L"Button", button},
                    {" &About", 111, L"Button", button},
                    {"&Game folder:", 0, L"Static", 0},
                    {nullptr, 0, L"Edit", ES_READONLY | ES_AUTOHSCROLL},
                    {"&Browse...", 101, L"Button", button},
                    {"&Saves found (PCSX2's memory cards are looked in by themselves; drop other "
                     "cards and save files on the window):",
                     0, L"Static", SS_ENDELLIPSIS},
                    {"", 102, L"SysListView32", list_view},
                    {"&Profiles in the game:", 0, L"Static", 0},
                    {nullptr, 109, L"ListBox", list_box},
                    {"Add cards or &files...", 103, L"Button", button},
                    {"Add a f&older...", 104, L"Button", button},
                    {"&Refresh", 105, L"Button", button},
                    {"&Delete from card...", 113, L"Button", button},
                    {"&Export to a card or file...", 112, L"Button", button},
                    {nullptr, 0, L"Static", SS_NOPREFIX},
                    {"&Undo", 114, L"Button", button},
                    {"&New profile name:", 0, L"Static", 0},
                    {"", 106, L"Edit", WS_TABSTOP | ES_AUTOHSCROLL},
                    {"&Import as new profile", 107, L"Button", button},
                    {"&Close", 108, L"Button", button}};
    for (int i = 0; i < 23; ++i) {
        const HWND c = w.child(i);
        ASSERT_NE(c, nullptr) << i;
        if (expected[i].text != nullptr) {
            EXPECT_EQ(w.text_of(c), expected[i].text) << i;
        }
        EXPECT_EQ(GetDlgCtrlID(c), expected[i].id) << i;
        wchar_t window_class[32] = {};
        GetClassNameW(c, window_class, 32);
        const bool is_button = lstrcmpiW(window_class, L"Button") == 0;
        EXPECT_EQ(lstrcmpiW(window_class, expected[i].window_class), 0) << i;
        // Enter's button is told below.
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
        const DWORD own = style & 0xFFFFu & (is_button ? ~DWORD{BS_DEFPUSHBUTTON} : ~DWORD{0});
        EXPECT_EQ(own, expected[i].style & 0xFFFFu) << i;
        EXPECT_EQ(style & WS_TABSTOP, expected[i].style & WS_TABSTOP) << i;
    }
    const HWND saves = w.control(MainControl::saves_list);
    EXPECT_NE(GetWindowLongPtrW(saves, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // Import is Enter's button; the name field takes a profile's letters and says how many.
    EXPECT_NE(
        GetWindowLongPtrW(w.control(MainControl::import_button), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    const HWND name_field = w.control(MainControl::name_field);
    EXPECT_EQ(SendMessageW(name_field, EM_GETLIMITTEXT, 0, 0), 15);
    wchar_t cue[32] = {};
    ASSERT_TRUE(SendMessageW(name_field, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 32));
    EXPECT_STREQ(cue, L"up to 15 letters");
    // The saves list's columns, in their order.
    const HWND header = reinterpret_cast<HWND>(
        SendMessageW(w.control(MainControl::saves_list), LVM_GETHEADER, 0, 0));
    ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);
    const wchar_t* columns[] = {L"Save", L"Saved", L"State", L"From"};
    for (int c = 0; c < 4; ++c) {
        wchar_t text[16] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 16;
        ASSERT_TRUE(SendMessageW(header, HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(text, columns[c]) << c;
    }
    EXPECT_EQ(w.child(23), nullptr);
    EXPECT_FALSE(IsWindowVisible(w.control(MainControl::undo)));  // until a change is made
    EXPECT_EQ(w.text_of(w.control(MainControl::name_field)), "");
    EXPECT_FALSE(w.enabled(MainControl::export_button));
    EXPECT_FALSE(w.enabled(MainControl::import_button));  // no name typed yet
    EXPECT_TRUE(w.enabled(MainControl::delete_button));   // the first row, on a card, is selected
}

// Alt and a label's letter move the keyboard to its field or list (the read-only game folder
// field too, though Tab passes it by); Alt and a button's letter press it, unless it is off.
TEST_F(MainWindowTest, AltAndALetterReachItsControl) {
    WindowDriver w(line(game, {card}));
    const struct {
        char letter;
        HWND focus;
    } labels[] = {{'g', w.child(6)},
                  {'s', w.control(MainControl::saves_list)},
                  {'p', w.control(MainControl::profiles_list)},
                  {'n', w.control(MainControl::name_field)}};
    for (const auto& label : labels) {
        SetFocus(w.control(MainControl::close));
        w.press_alt(label.letter);
        EXPECT_EQ(GetFocus(), label.focus) << label.letter;
    }
    // Export is off (no profile selected): its letter does nothing.
    w.press_alt('e');
    EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
    // About opens with its letter and is answered.
    bool about_came = false;
    DialogAnswers answers([&about_came] {
        HWND about = wait_for_dialog(L"About - Cardferry");
        about_came = about != nullptr;
        click_button(about, IDOK);
    });
    w.press_alt('a');
    answers.finish();
    EXPECT_TRUE(about_came);
    // A name typed, Alt+I imports; Alt+C closes the window.
    w.press_alt('n');
    w.type("Alty");
    w.press_alt('i');
    EXPECT_TRUE(fs::exists(game / "saves" / "Alty" / "save.dat")) << w.status();
    w.press_alt('c');
    EXPECT_TRUE(w.quit_posted() || !IsWindow(w.hwnd()));
}

TEST_F(MainWindowTest, ListsTheSavesReadyFirstAndSaysHowManyCanBeImported) {
    WindowDriver w(line(game, {card}));
    EXPECT_EQ(w.folder_field(), utf8_from_wide(game.wstring()));
    EXPECT_EQ(w.profiles(), (std::vector<std::string>{"Player1"}));
    const auto rows = w.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], ready_title);
    EXPECT_EQ(rows[0][2], "Ready");
    EXPECT_EQ(rows[0][3], "card Mcd001.ps2");
    EXPECT_EQ(rows[1][0], grey_title);
    EXPECT_EQ(rows[1][2].rfind("its save is 12 bytes", 0), 0u) << rows[1][2];
    EXPECT_EQ(w.selected_row(), 0);
    EXPECT_EQ(w.status(),
              "1 save to import. Select one, give the new profile a name and press Import.");
    EXPECT_EQ(w.window().status_kind(), ui::StatusKind::plain);
}

TEST_F(MainWindowTest, AWrongGameFolderIsShownAsNotFound) {
    WindowDriver w(line(empty_folder, {card}));
    EXPECT_EQ(w.folder_field(), "Not found: choose the folder the game is installed in.");
    EXPECT_TRUE(w.profiles().empty());
    EXPECT_EQ(w.status(),
              "The game's folder is not found: press Browse... and choose the folder the game "
              "is installed in.");
    EXPECT_EQ(w.window().status_kind(), ui::StatusKind::warning);
    w.type("Bob");
    EXPECT_FALSE(w.enabled(MainControl::import_button));
}

TEST_F(MainWindowTest, TypingANameAndPressingEnterImports) {
    WindowDriver w(line(game, {card}));
    ASSERT_EQ(GetFocus(), w.control(MainControl::name_field));
    w.press(VK_RETURN);  // nothing typed: Import is off, nothing happens
    EXPECT_EQ(list_profiles(saves_folder(game)), (std::vector<std::string>{"Player1"}));

    w.type("Bob. ");
    EXPECT_TRUE(w.enabled(MainControl::import_button));
    w.press(VK_RETURN);
    EXPECT_EQ(read_file(game / "saves" / "Bob" / "save.dat"), game_save(1));
    EXPECT_EQ(w.status(),
              "Made the profile Bob. Start the game and choose it on the profiles screen.");
    EXPECT_EQ(w.window().status_kind(), ui::StatusKind::success);
    EXPECT_EQ(w.profiles(), (std::vector<std::string>{"Bob", "Player1"}));
    EXPECT_EQ(w.profiles_top(), 0);
    EXPECT_EQ(SendMessageW(w.window().profiles_list(), LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(w.text_of(w.control(MainControl::name_field)), "");
    EXPECT_FALSE(w.enabled(MainControl::import_button));
    EXPECT_FALSE(w.enabled(MainControl::export_button));
    EXPECT_EQ(w.selected_row(), 0);
    // The save is marked as the new profile's, and can still be imported.
    EXPECT_EQ(w.rows().at(0).at(2), "Ready (the profile Bob has this save)");

    // The same save again under another name, by the button this time.
    w.type("Ann");
    w.click(MainControl::import_button);
    EXPECT_EQ(read_file(game / "saves" / "Ann" / "save.dat"), game_save(1));
}

TEST_F(MainWindowTest, RefusedNamesAreExplainedAndNothingIsWritten) {
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"player1",
         "There is a profile of that name. Its save stays as it is: choose another name."},
        {"CON", "Windows keeps that name for itself."},
    };
    WindowDriver w(line(game, {card}));
    for (const Case& c : cases) {
        SetWindowTextW(w.control(MainControl::name_field), L"");
        SetFocus(w.control(MainControl::name_field));
        w.type(c.typed);
        w.click(MainControl::import_button);
        EXPECT_EQ(w.status(), c.message);
        EXPECT_EQ(w.window().status_kind(), ui::StatusKind::warning);
        EXPECT_EQ(GetFocus(), w.control(MainControl::name_field));
        EXPECT_EQ(w.text_of(w.control(MainControl::name_field)), c.typed);
    }
    // Blanks only keep Import off; Enter then does nothing.
    SetWindowTextW(w.control(MainControl::name_field), L"");
    w.type("   ");
    EXPECT_FALSE(w.enabled(MainControl::import_button));
    w.press(VK_RETURN);
    EXPECT_EQ(list_profiles(saves_folder(game)), (std::vector<std::string>{"Player1"}));
}

TEST_F(MainWindowTest, TheNameFieldTakesFifteenTypedLettersButAnyStartText) {
    {
        WindowDriver w(line(game, {card}));
        w.type("ABCDEFGHIJKLMNOPQRS");
        EXPECT_EQ(w.text_of(w.control(MainControl::name_field)), "ABCDEFGHIJKLMNO");
    }
    ScopedEnv name("CARDFERRY_NAME", "A name far too long");
    WindowDriver w(line(game, {card}));
    EXPECT_EQ(w.text_of(w.control(MainControl::name_field)), "A name far too long");
    ASSERT_TRUE(w.enabled(MainControl::import_button));
    w.click(MainControl::import_button);
    EXPECT_EQ(w.status(), "At most 15 letters, as in the game.");
}

TEST_F(MainWindowTest, SelectingARowSaysWhatCanBeDoneWithIt) {
    WindowDriver w(line(game, {card}));
    w.type("Bob");
    w.select_row(1);
    EXPECT_EQ(w.selected_row(), 1);
    // The status line names the card in full, where the list names it short.
    const std::string from = "From card " + utf8_from_path(card) + ". ";
    EXPECT_EQ(w.status().rfind(from + "This one cannot be imported: its save is 12 bytes", 0), 0u)
        << w.status();
    EXPECT_EQ(w.window().status_kind(), ui::StatusKind::warning);
    EXPECT_FALSE(w.enabled(MainControl::import_button));
    EXPECT_TRUE(w.enabled(MainControl::delete_button));

    // A double click on the grey row only moves the focus to the name field.
    w.double_click_row(1);
    EXPECT_EQ(GetFocus(), w.control(MainControl::name_field));
    EXPECT_EQ(list_profiles(saves_folder(game)), (std::vector<std::string>{"Player1"}));

    w.select_row(0);
    EXPECT_EQ(w.status(), from +
                              "Give the new profile a name and press Import. Profiles there "
                              "already are never changed.");
    EXPECT_TRUE(w.enabled(MainControl::import_button));
    w.double_click_row(0);
    EXPECT_EQ(read_file(game / "saves" / "Bob" / "save.dat"), game_save(1));
}

// Two cards of one name from two folders, as a player has them (PCSX2's and a backup's): the
// From column names each with the folder that tells them apart, and the status line names the
// selected one's path in full.
TEST_F(MainWindowTest, TwoCardsOfOneNameAreToldApartByTheirFolders) {
    const fs::path backup = temp / "Backup" / "Mcd001.ps2";
    fs::create_directories(backup.parent_path());
    write_file(backup,
               card_with({{"BASLUS-29174NR2", saved_at, {{"BASLUS-29174NR2", game_save(2)}}}}));
    WindowDriver w(line(game, {card, backup}));
    const auto rows = w.rows();
    ASSERT_EQ(rows.size(), 3u);
    const std::string here = utf8_from_path(temp.path().filename());
    EXPECT_EQ(rows[0][3], "card Mcd001.ps2 in " + here);
    EXPECT_EQ(rows[1][3], "card Mcd001.ps2 in Backup");
    EXPECT_EQ(rows[2][3], "card Mcd001.ps2 in " + here);
    w.select_row(1);
    EXPECT_EQ(w.status().rfind("From card " + utf8_from_path(backup) + ". ", 0), 0u) << w.status();
}

TEST_F(MainWindowTest, ASaveFileCannotBeDeletedFromTheWindow) {
    const fs::path psu = temp / "save.psu";
    write_file(psu, write_psu({"BASLUS-29174NR2", saved_at, {{"BASLUS-29174NR2", game_save(3)}}}));
    WindowDriver w(line(game, {psu, card}));
    ASSERT_EQ(w.rows().size(), 3u);
    EXPECT_EQ(w.rows()[0][3], "PSU file save.psu");
    EXPECT_EQ(w.status(),
              "2 saves to import. Select one, give the new profile a name and press Import.");
    EXPECT_FALSE(w.enabled(MainControl::delete_button));
    w.select_row(1);
    EXPECT_TRUE(w.enabled(MainControl::delete_button));
    w.select_row(0);
    EXPECT_FALSE(w.enabled(MainControl::delete_button));
}

TEST_F(MainWindowTest, EscapeClosesTheWindowAndEndsTheLoop) {
    WindowDriver w(line(game, {card}));
    w.press(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(w.hwnd()));
    EXPECT_TRUE(w.quit_posted());
}

TEST_F(MainWindowTest, TabGoesThroughTheControlsButNotTheGameFolderField) {
    WindowDriver w(line(game, {card}));
    w.type("Bob");  // Import on, so that it is a stop too
    std::vector<HWND> stops;
    for (int i = 0; i < 14; ++i) {
        stops.push_back(GetFocus());
        w.press(VK_TAB);
    }
    const HWND folder_field = w.child(6);
    for (const HWND stop : stops)
        EXPECT_NE(stop, folder_field);
    // From the name field: Import, Close, then round to Help.
    EXPECT_EQ(stops[0], w.control(MainControl::name_field));
    EXPECT_EQ(stops[1], w.control(MainControl::import_button));
    EXPECT_EQ(stops[2], w.control(MainControl::close));
    EXPECT_EQ(stops[3], w.control(MainControl::help));
    EXPECT_EQ(stops[4], w.control(MainControl::about));
    EXPECT_EQ(stops[5], w.control(MainControl::browse));
    // As they are read: the two lists side by side, then the row of buttons under them.
    EXPECT_EQ(stops[6], w.control(MainControl::saves_list));
    EXPECT_EQ(stops[7], w.control(MainControl::profiles_list));
    EXPECT_EQ(stops[8], w.control(MainControl::add_files));
    EXPECT_EQ(stops[11], w.control(MainControl::delete_button));
    EXPECT_EQ(stops[12], w.control(MainControl::name_field));  // Export is off and skipped
    w.press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), stops[13]);
    w.press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), stops[12]);
}

TEST_F(MainWindowTest, HeaderClicksAndTheDeleteKeyLeaveTheRowsAlone) {
    WindowDriver w(line(game, {card}));
    const auto before = w.rows();
    const Bytes card_before = read_file(card);
    for (int column = 0; column < 4; ++column)
        w.click_header(column);
    w.select_row(1);
    w.press(VK_DELETE);
    EXPECT_EQ(w.rows(), before);
    EXPECT_EQ(w.selected_row(), 1);
    EXPECT_EQ(read_file(card), card_before);
}

TEST_F(MainWindowTest, DroppedItemsAreAddedOrExplained) {
    WindowDriver w(line(game, {}));
    EXPECT_TRUE(w.rows().empty());
    EXPECT_EQ(w.status(),
              "No save to import yet. Add a memory card or a save file, or drop it on this "
              "window.");
    const fs::path junk = temp / "junk.bin";
    write_text(junk, "not a card");
    w.drop({junk, empty_folder});
    EXPECT_EQ(w.status(), "junk.bin: not a memory card or a save file this program knows.");
    EXPECT_EQ(w.window().status_kind(), ui::StatusKind::warning);
    EXPECT_TRUE(w.window().logic().state().added.empty());

    w.drop({empty_folder, card});
    EXPECT_EQ(w.status(), "folder card Nothing here: no Nightrun 2 save in it.");
    EXPECT_EQ(w.rows().size(), 2u);
    EXPECT_EQ(w.window().logic().state().added, (std::vector<fs::path>{card}));
    w.drop({card});
    EXPECT_EQ(w.status(),
              "1 save to import. Select one, give the new profile a name and press Import.");
    EXPECT_EQ(w.window().logic().state().added.size(), 1u);
}

// Links dropped on the window that lead nowhere say why they cannot be read: one that leads
// back to itself in the system's words, one whose target is gone in the program's. The links
// are made on the Linux disk beneath wine by the test run (CARDFERRY_LINKS names their folder),
// since wine makes none.
TEST_F(MainWindowTest, DroppedLinksThatLeadNowhereSayWhy) {
    const char* links = std::getenv("CARDFERRY_LINKS");
    if (links == nullptr) GTEST_SKIP() << "CARDFERRY_LINKS names no folder of links";
    WindowDriver w(line(game, {}));
    const fs::path folder = fs::path(wide_from_utf8(links));
    w.drop({folder / "loopdir"});
    EXPECT_EQ(w.status(), "loopdir: cannot be read (The filename cannot be resolved).");
    EXPECT_EQ(w.window().status_kind(), ui::StatusKind::warning);
    w.drop({folder / "dangling"});
    EXPECT_EQ(w.status(),
              "dangling: cannot be read (it is a link to something that is not there).");
    EXPECT_TRUE(w.window().logic().state().added.empty());
}

// Enter acts on the main window only when the user pressed it there: not when it answered a
// dialog over the window (and came on as a held key's repeat), not while another window is
// the active one, and on a focused button it presses that button, as in a dialog box.
TEST_F(MainWindowTest, AnEnterThatAnsweredADialogImportsNothing) {
    WindowDriver w(line(game, {card}));
    w.type("Leak");
    ASSERT_TRUE(w.enabled(MainControl::import_button));
    const HWND main = w.hwnd();
    auto no_leak = [this] { return !fs::exists(game / "saves" / "Leak"); };

    {
        // About answered with Enter; the key, still held, repeats into the main window.
        DialogAnswers answers([main] {
            HWND about = wait_for_dialog(L"About - Cardferry");
            press_key(about, VK_RETURN);
            for (int i = 0; i < 100 && IsWindow(about); ++i)
                Sleep(20);
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
            PostMessageW(info.hwndFocus != nullptr ? info.hwndFocus : main, WM_KEYDOWN, VK_RETURN,
                         0x40000001);
        });
        w.click(MainControl::about);
        answers.finish();
        w.pump();
        EXPECT_TRUE(answers.unexpected.empty());
        EXPECT_TRUE(no_leak()) << w.status();
    }
    {
        // While About and then a picker stand over the window, the commands an Enter makes
        // elsewhere reach it: the Import button's id from the button itself (an edit in dialog
        // mode pressing its window's default button) and an IDOK (a dialog answering its owner).
        const HWND import_button = w.control(MainControl::import_button);
        auto send_the_commands = [main, import_button] {
            SendMessageW(main, WM_COMMAND,
                         MAKEWPARAM(ui::main_control(MainControl::import_button).id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(import_button));
            SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        };
        DialogAnswers about([&send_the_commands] {
            HWND box = wait_for_dialog(L"About - Cardferry");
            send_the_commands();
            click_button(box, IDOK);
        });
        w.click(MainControl::about);
        about.finish();
        w.pump();
        EXPECT_TRUE(about.unexpected.empty());
        EXPECT_TRUE(no_leak()) << w.status();

        DialogAnswers picker([&send_the_commands] {
            HWND box = wait_for_dialog(L"The folder the game is installed in (with vexgame.exe)");
            send_the_commands();
            if (box != nullptr) click_button_control(box, IDCANCEL);
        });
        w.click(MainControl::browse);
        picker.finish();
        w.pump();
        EXPECT_TRUE(no_leak()) << w.status();
    }
    {
        // Enter on the focused About button opens About again, and imports nothing.
        bool about_came = false;
        DialogAnswers answers([&about_came] {
            HWND about = wait_for_dialog(L"About - Cardferry");
            about_came = about != nullptr;
            click_button(about, IDOK);
        });
        SetFocus(w.control(MainControl::about));
        w.press(VK_RETURN);
        answers.finish();
        EXPECT_TRUE(about_came);
        EXPECT_TRUE(no_leak()) << w.status();
    }
    {
        // Another window is the active one: an Enter that reaches the name field does nothing.
        const Bystander other;
        SetForegroundWindow(other.hwnd());
        SetActiveWindow(other.hwnd());
        w.pump();
        ASSERT_NE(GetActiveWindow(), main);
        PostMessageW(w.control(MainControl::name_field), WM_KEYDOWN, VK_RETURN, 1);
        w.pump();
        EXPECT_TRUE(no_leak()) << w.status();
    }
    // The user's own Enter in the active window imports.
    SetForegroundWindow(main);
    SetActiveWindow(main);
    w.pump();
    SetFocus(w.control(MainControl::name_field));
    w.press(VK_RETURN);
    EXPECT_FALSE(no_leak());
    EXPECT_EQ(w.status(),
              "Made the profile Leak. Start the game and choose it on the profiles screen.");
}

// The folders the window looks in by itself break off while they are listed, at start and
// when items are dropped: the window goes on with what it could read.
TEST_F(MainWindowTest, AListingThatBreaksOffLeavesTheWindowWorking) {
    for (int listing = 1; listing <= 4; ++listing) {
        os::fail_step(os::Step::list, listing);
        WindowDriver w(line(game, {card}));
        os::clear_faults();
        ASSERT_TRUE(IsWindow(w.hwnd())) << listing;
        EXPECT_FALSE(w.window().failure()) << listing;
        EXPECT_FALSE(w.quit_posted()) << listing;
        EXPECT_EQ(w.window().logic().state().added, (std::vector<fs::path>{card})) << listing;
    }
    WindowDriver w(line(game, {}));
    os::fail_step(os::Step::list);
    w.drop({card});
    os::clear_faults();
    ASSERT_TRUE(IsWindow(w.hwnd()));
    EXPECT_FALSE(w.window().failure());
    EXPECT_FALSE(w.quit_posted());
    EXPECT_EQ(w.rows().size(), 2u);
    EXPECT_EQ(w.status(),
              "1 save to import. Select one, give the new profile a name and press Import.");
}

TEST_F(MainWindowTest, RowsTellTheirStateInATooltipAndGreyTheOnesThatCannotBeImported) {
    WindowDriver w(line(game, {card}));
    auto tip = [&w](int row, int size, bool buffer) {
        std::wstring text(64, L'#');
        NMLVGETINFOTIPW info{};
        info.hdr.hwndFrom = w.window().saves_list();
        info.hdr.idFrom = ui::main_control(MainControl::saves_list).id;
        info.hdr.code = LVN_GETINFOTIPW;
        info.pszText = buffer ? text.data() : nullptr;
        info.cchTextMax = size;
        info.iItem = row;
        SendMessageW(w.hwnd(), WM_NOTIFY, ui::main_control(MainControl::saves_list).id,
                     reinterpret_cast<LPARAM>(&info));
        return text;
    };
    const std::wstring from = L"\nFrom card " + card.wstring();
    std::wstring ready = tip(0, 64, true);
    EXPECT_EQ(ready.substr(0, ready.find(L'\0')), (L"Ready to import" + from).substr(0, 63));
    std::wstring cut = tip(1, 6, true);
    EXPECT_EQ(cut.substr(0, 6), std::wstring(L"its s") + L'\0');
    EXPECT_EQ(tip(0, 0, true), std::wstring(64, L'#'));
    tip(0, 64, false);  // no buffer: nothing to write into, and no crash

    auto colour = [&w](int row) {
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.hdr.hwndFrom = w.window().saves_list();
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        SendMessageW(w.window().saves_list(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        draw.nmcd.lItemlParam = item.lParam;
        draw.clrText = RGB(1, 2, 3);
        const LRESULT result =
            SendMessageW(w.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw));
        EXPECT_EQ(result, CDRF_DODEFAULT);
        return draw.clrText;
    };
    EXPECT_EQ(colour(0), RGB(1, 2, 3));
    EXPECT_EQ(colour(1), GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(MainWindowTest, LaysItselfOutForItsSizeAndKeepsItsSmallestSize) {
    WindowDriver w(line(game, {card}));
    const int dpi = w.window().dpi();
    const ui::Size start = ui::start_client_size(dpi);
    RECT client{};

    auto check = [&](int width, int height) {
        const ui::MainLayout l =
            ui::layout_main_window(width, height, dpi, GetSystemMetrics(SM_CXVSCROLL));
        const struct {
            HWND control;
            ui::Place place;
        } places[] = {{w.window().saves_list(), l.saves_list},
                      {w.window().profiles_list(), l.profiles_list},
                      {w.window().status_line(), l.status},
                      {w.control(MainControl::refresh), l.refresh},
                      {w.control(MainControl::close), l.close},
                      {w.control(MainControl::import_button), l.import_button},
                      {w.child(6), l.folder_field}};
        for (const auto& p : places) {
            const RECT r = w.client_rect_of(p.control);
            EXPECT_EQ(r.left, p.place.left) << width;
            EXPECT_EQ(r.top, p.place.top) << width;
            EXPECT_EQ(r.right, p.place.right()) << width;
            EXPECT_EQ(r.bottom, p.place.bottom()) << width;
        }
        int sum = 0;
        for (int c = 0; c < 4; ++c)
            sum +=
                static_cast<int>(SendMessageW(w.window().saves_list(), LVM_GETCOLUMNWIDTH, c, 0));
        EXPECT_EQ(sum, l.saves_list.width - GetSystemMetrics(SM_CXVSCROLL) - ui::scaled(4, dpi));
    };
    // A window wider or higher than the screen is held to the screen by the system.
    RECT outer{0, 0, start.width, start.height};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    if (outer.right - outer.left <= GetSystemMetrics(SM_CXSCREEN) &&
        outer.bottom - outer.top <= GetSystemMetrics(SM_CYSCREEN)) {
        GetClientRect(w.hwnd(), &client);
        EXPECT_EQ(client.right, start.width);
        EXPECT_EQ(client.bottom, start.height);
        check(start.width, start.height);
    }
    if (dpi == 96) {
        const RECT list = w.client_rect_of(w.window().saves_list());
        EXPECT_EQ(list.top, 144);
        EXPECT_EQ(list.bottom, 444);
        EXPECT_EQ(list.right - list.left, 696);
        EXPECT_EQ(w.client_rect_of(w.window().status_line()).top, 490);
    }

    SetWindowPos(w.hwnd(), nullptr, 0, 0, 1200, 800, SWP_NOMOVE | SWP_NOZORDER);
    w.pump();
    GetClientRect(w.hwnd(), &client);
    check(client.right, client.bottom);

    SetWindowPos(w.hwnd(), nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
    w.pump();
    GetClientRect(w.hwnd(), &client);
    const ui::Size least = ui::min_client_size(dpi);
    EXPECT_EQ(client.right, least.width);
    EXPECT_EQ(client.bottom, least.height);
    check(client.right, client.bottom);
}

// The outer size of a client area at a density, as the system answers for that density.
SIZE outer_for_dpi(int width, int height, int dpi) {
    using Adjust = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    RECT r{0, 0, width, height};
    const auto adjust = reinterpret_cast<Adjust>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjust == nullptr) return {0, 0};
    adjust(&r, WS_OVERLAPPEDWINDOW, FALSE, 0, static_cast<UINT>(dpi));
    return {r.right - r.left, r.bottom - r.top};
}

int metric_for_dpi(int index, int dpi) {
    using Metric = int(WINAPI*)(int, UINT);
    const auto metric = reinterpret_cast<Metric>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return metric == nullptr ? 0 : metric(index, static_cast<UINT>(dpi));
}

TEST_F(MainWindowTest, FollowsTheScreenWhenItsDensityChanges) {
    WindowDriver w(line(game, {card}));
    RECT outer{};
    GetWindowRect(w.hwnd(), &outer);
    const int from = w.window().dpi();
    const int dpi = from == 96 ? 144 : 96;
    // A size the screen holds, as the system suggests for the new density.
    RECT suggested{outer.left, outer.top, outer.left + 1240, outer.top + 900};
    SendMessageW(w.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    w.pump();
    EXPECT_EQ(w.window().dpi(), dpi);
    RECT now{};
    GetWindowRect(w.hwnd(), &now);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
    RECT client{};
    GetClientRect(w.hwnd(), &client);
    // The scroll bar and the frame as the system has them on a screen of the new density.
    const int vscroll = metric_for_dpi(SM_CXVSCROLL, dpi);
    ASSERT_GT(vscroll, 0) << "the system has no per-monitor metrics";
    const ui::MainLayout l = ui::layout_main_window(client.right, client.bottom, dpi, vscroll);
    const RECT browse = w.client_rect_of(w.control(MainControl::browse));
    EXPECT_EQ(browse.bottom - browse.top, l.browse.height);
    EXPECT_EQ(w.client_rect_of(w.window().saves_list()).top, l.saves_list.top);
    int sum = 0;
    for (int c = 0; c < 4; ++c)
        sum += static_cast<int>(SendMessageW(w.window().saves_list(), LVM_GETCOLUMNWIDTH, c, 0));
    EXPECT_EQ(sum, l.saves_list.width - vscroll - ui::scaled(4, dpi));
    MINMAXINFO limits{};
    SendMessageW(w.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const ui::Size least = ui::min_client_size(dpi);
    const SIZE least_outer = outer_for_dpi(least.width, least.height, dpi);
    EXPECT_EQ(limits.ptMinTrackSize.x, least_outer.cx);
    EXPECT_EQ(limits.ptMinTrackSize.y, least_outer.cy);

    LOGFONTW before{}, after{};
    GetObjectW(w.window().normal_font(), sizeof after, &after);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 504;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 504, &metrics, 0);
    before = metrics.lfMessageFont;
    EXPECT_EQ(after.lfHeight, MulDiv(before.lfHeight, dpi, from));
    // The program's icon is drawn again at the new density.
    const auto icon =
        reinterpret_cast<HICON>(SendMessageW(w.child(0), STM_GETIMAGE, IMAGE_ICON, 0));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP picture{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, ui::scaled(48, dpi));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

// Every control's place on the screen, by the name a user would give it.
std::vector<std::pair<std::string, RECT>> control_places(WindowDriver& w) {
    std::vector<std::pair<std::string, RECT>> places;
    for (HWND c = GetWindow(w.hwnd(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        std::string name = w.text_of(c);
        if (name.empty()) name = "control " + std::to_string(places.size() + 1);
        places.emplace_back(name, w.client_rect_of(c));
    }
    return places;
}

// The window made as small as it lets itself be: nothing overlaps, nothing is cut off, and
// every button's text fits in the button in the window's font.
TEST_F(MainWindowTest, AtItsSmallestSizeNoControlsOverlapAndEveryButtonsTextFits) {
    WindowDriver w(line(game, {card}));
    const int dpi = w.window().dpi();
    for (const SIZE asked : {SIZE{200, 150}, SIZE{1000, 600}, SIZE{1900, 1000}}) {
        SetWindowPos(w.hwnd(), nullptr, 0, 0, asked.cx, asked.cy, SWP_NOMOVE | SWP_NOZORDER);
        w.pump();
        RECT client{};
        GetClientRect(w.hwnd(), &client);
        const auto places = control_places(w);
        ASSERT_EQ(places.size(), 23u);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const RECT& a = places[i].second;
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= client.right &&
                        a.bottom <= client.bottom)
                << places[i].first << " at " << client.right << "x" << client.bottom;
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                RECT both{};
                EXPECT_FALSE(IntersectRect(&both, &a, &places[j].second))
                    << places[i].first << " and " << places[j].first << " at " << client.right
                    << "x" << client.bottom << ", " << dpi << " dpi";
            }
        }
        for (const MainControl id :
             {MainControl::help, MainControl::about, MainControl::browse, MainControl::add_files,
              MainControl::add_folder, MainControl::refresh, MainControl::delete_button,
              MainControl::export_button, MainControl::import_button, MainControl::close}) {
            const HWND button = w.control(id);
            const std::wstring text = ui::window_text(button);
            const HDC dc = GetDC(button);
            const HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            SelectObject(dc, old);
            ReleaseDC(button, dc);
            int need = extent.cx + ui::scaled(8, dpi);  // the button's edges on both sides
            if (SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0) != 0)
                need += GetSystemMetrics(SM_CXSMICON) + ui::scaled(4, dpi);
            const RECT r = w.client_rect_of(button);
            EXPECT_LE(need, r.right - r.left) << w.text_of(button) << ", " << dpi << " dpi";
        }
    }
}

TEST_F(MainWindowTest, TheSavedColumnShowsItsTimesWhole) {
    WindowDriver w(line(game, {card}));
    const HWND list = w.window().saves_list();
    const std::wstring saved = wide_from_utf8(w.rows().at(0).at(1));
    const int text = static_cast<int>(
        SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(saved.c_str())));
    const int column = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
    // The list view keeps a margin on both sides of a cell's text.
    EXPECT_GE(column, text + ui::scaled(12, w.window().dpi())) << utf8_from_wide(saved);
}

// A card of the four discs' saves, two of them a profile's already under a name of the full 15
// letters: at the size the window opens with, every ready row's title, time and state is whole.
TEST_F(MainWindowTest, AReadyRowsStateIsWholeBesideItsTitleAndTime) {
    make_profile_save(game, "Wolfgangmueller", game_save(1));
    make_profile_save(game, "Maximilianowski", game_save(3));
    write_file(card,
               card_with({{"BASLUS-29174NR2", saved_at, {{"BASLUS-29174NR2", game_save(1)}}},
                          {"BESLES-58246NR2", saved_at, {{"BESLES-58246NR2", game_save(2)}}},
                          {"BISLPM-69023NR2", saved_at, {{"BISLPM-69023NR2", game_save(3)}}},
                          {"BKSLPM-64410NR2", saved_at, {{"BKSLPM-64410NR2", game_save(4)}}}}));
    WindowDriver w(line(game, {card}));
    RECT client{};
    GetClientRect(w.hwnd(), &client);
    // A window wider than the screen is held to the screen by the system (1380 at 144 dpi on
    // the virtual display's 1280): the layout's own test covers the densities.
    if (client.right < ui::start_client_size(w.window().dpi()).width)
        GTEST_SKIP() << "the window is held to the screen's width";
    const HWND list = w.window().saves_list();
    const auto rows = w.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][2], "Ready (the profile Wolfgangmueller has this save)");
    EXPECT_EQ(rows[2][2], "Ready (the profile Maximilianowski has this save)");
    for (const auto& row : rows) {
        for (int c = 0; c < 4; ++c) {
            const std::wstring cell = wide_from_utf8(row.at(static_cast<std::size_t>(c)));
            const int text = static_cast<int>(
                SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(cell.c_str())));
            const int column = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
            // The list view keeps a margin on both sides of a cell's text.
            EXPECT_GE(column, text + ui::scaled(12, w.window().dpi()))
                << row.at(static_cast<std::size_t>(c)) << ", column " << c;
        }
    }
}

// The work area of the screen a window is on, as the system tells it.
RECT work_area_of(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

::testing::AssertionResult inside_work_area(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const RECT work = work_area_of(window);
    if (r.left >= work.left && r.top >= work.top && r.right <= work.right &&
        r.bottom <= work.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom
           << ") outside the work area (" << work.left << ", " << work.top << ")-(" << work.right
           << ", " << work.bottom << ")";
}

// The window, its help window and its dialogs open inside the work area of the screen, title
// bar and all, whatever the screen's size and density (the test run opens them at 192 dots per
// inch on a screen of 1920 × 1080, where the start size is higher than the screen), and no
// smaller than the window's smallest size where that fits.
TEST_F(MainWindowTest, OpensWithItsHelpAndItsDialogsInsideTheScreensWorkArea) {
    WindowDriver w(line(game, {card}));
    EXPECT_TRUE(inside_work_area(w.hwnd()));
    RECT client{};
    GetClientRect(w.hwnd(), &client);
    const int dpi = w.window().dpi();
    const RECT work = work_area_of(w.hwnd());
    const SIZE least =
        outer_for_dpi(ui::min_client_size(dpi).width, ui::min_client_size(dpi).height, dpi);
    if (least.cx <= work.right - work.left && least.cy <= work.bottom - work.top) {
        EXPECT_GE(client.right, ui::min_client_size(dpi).width);
        EXPECT_GE(client.bottom, ui::min_client_size(dpi).height);
    }
    // Laid out for the size it was given.
    const ui::MainLayout l =
        ui::layout_main_window(client.right, client.bottom, dpi, metric_for_dpi(SM_CXVSCROLL, dpi));
    EXPECT_EQ(w.client_rect_of(w.control(MainControl::close)).bottom, l.close.bottom());

    HWND help = ui::open_help_window(w.window());
    ASSERT_NE(help, nullptr);
    w.pump();
    EXPECT_TRUE(inside_work_area(help));
    // Its OK button lies inside its client area, the text above it.
    RECT help_client{};
    GetClientRect(help, &help_client);
    RECT ok{};
    GetWindowRect(GetDlgItem(help, IDOK), &ok);
    MapWindowPoints(nullptr, help, reinterpret_cast<POINT*>(&ok), 2);
    EXPECT_LE(ok.bottom, help_client.bottom);
    DestroyWindow(help);

    bool about_inside = false;
    DialogAnswers about([&] {
        HWND dialog = wait_for_dialog(L"About - Cardferry");
        about_inside = dialog != nullptr && inside_work_area(dialog);
        if (dialog != nullptr) click_button(dialog, IDOK);
    });
    w.click(MainControl::about);
    about.finish();
    EXPECT_TRUE(about_inside);

    // The export dialog, the largest, with Cancel at its foot.
    const HWND profiles = w.window().profiles_list();
    ASSERT_NE(SendMessageW(profiles, LB_SETSEL, TRUE, 0), LB_ERR);
    SendMessageW(w.hwnd(), WM_COMMAND,
                 MAKEWPARAM(ui::main_control(MainControl::profiles_list).id, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(profiles));
    w.pump();
    bool export_inside = false;
    DialogAnswers export_dialog([&] {
        HWND dialog = wait_for_dialog(L"Export - Cardferry");
        export_inside = dialog != nullptr && inside_work_area(dialog);
        if (dialog != nullptr) click_button(dialog, IDCANCEL);
    });
    w.click(MainControl::export_button);
    export_dialog.finish();
    EXPECT_TRUE(export_inside);
    EXPECT_TRUE(export_dialog.unexpected.empty());
}

// A profile's name of 15 wide letters makes a ready save's state wider than the start size was
// made for, in any font: the window opens as wide as its rows' texts take, and every cell is
// whole, where the screen has the room.
TEST_F(MainWindowTest, OpensAsWideAsItsRowsTextsTake) {
    make_profile_save(game, "WWWWWWWWWWWWWWW", game_save(1));
    WindowDriver w(line(game, {card}));
    const HWND list = w.window().saves_list();
    const auto rows = w.rows();
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0][2], "Ready (the profile WWWWWWWWWWWWWWW has this save)");
    const int dpi = w.window().dpi();
    std::array<int, 4> needs{};
    for (int c = 0; c < 4; ++c) {
        for (const auto& row : rows) {
            const std::wstring cell = wide_from_utf8(row.at(static_cast<std::size_t>(c)));
            const int text = static_cast<int>(
                SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(cell.c_str())));
            needs[static_cast<std::size_t>(c)] =
                std::max(needs[static_cast<std::size_t>(c)], text + ui::scaled(12, dpi));
        }
    }
    RECT client{};
    GetClientRect(w.hwnd(), &client);
    const int wanted = ui::client_width_for_columns(dpi, metric_for_dpi(SM_CXVSCROLL, dpi), needs);
    EXPECT_GT(wanted, ui::start_client_size(dpi).width);
    const RECT work = work_area_of(w.hwnd());
    if (outer_for_dpi(wanted, client.bottom, dpi).cx > work.right - work.left)
        GTEST_SKIP() << "the screen is too narrow for the rows' texts at " << dpi << " dpi";
    EXPECT_GE(client.right, wanted);
    EXPECT_TRUE(inside_work_area(w.hwnd()));
    for (const auto& row : rows) {
        for (int c = 0; c < 4; ++c) {
            const std::wstring cell = wide_from_utf8(row.at(static_cast<std::size_t>(c)));
            const int text = static_cast<int>(
                SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(cell.c_str())));
            const int column = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
            EXPECT_GE(column, text + ui::scaled(12, dpi))
                << row.at(static_cast<std::size_t>(c)) << ", column " << c;
        }
    }
}

TEST_F(MainWindowTest, AMinimisedWindowKeepsItsLayout) {
    WindowDriver w(line(game, {card}));
    auto widths = [&w] {
        std::vector<int> each;
        for (int c = 0; c < 4; ++c)
            each.push_back(
                static_cast<int>(SendMessageW(w.window().saves_list(), LVM_GETCOLUMNWIDTH, c, 0)));
        return each;
    };
    const std::vector<int> before = widths();
    const RECT list_before = w.client_rect_of(w.window().saves_list());
    ShowWindow(w.hwnd(), SW_MINIMIZE);
    w.pump();
    EXPECT_EQ(widths(), before);
    ShowWindow(w.hwnd(), SW_RESTORE);
    w.pump();
    EXPECT_EQ(widths(), before);
    const RECT list_after = w.client_rect_of(w.window().saves_list());
    EXPECT_TRUE(EqualRect(&list_before, &list_after));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::test
