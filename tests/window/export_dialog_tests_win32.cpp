// The export dialog in the running window: a thread answers its task dialogs as a user would,
// and the test reads back what the card, the folder and the status line show afterwards.
#include <gtest/gtest.h>

#include "actions/delete_found.h"
#include "actions/device_export.h"
#include "card/save_folder.h"
#include "os/wide_text_win32.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "ui/win32/help_window.h"
#include "window/dialog_answers_win32.h"
#include "window/window_tests_win32.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
using test::DialogAnswers;

// The link ids run from 201 in steps of one, and the tests hand them to click_button as they would
// any button id. They must match the ids the program gives its links, because nothing here looks a
// link up by its text.
constexpr int card_image_link = 201;
constexpr int folder_link = 202;
constexpr int save_file_link = 203;
constexpr int new_card_link = 204;
constexpr int device_link = 205;
// The entries of the device dialogs count up from this id, so entry n is first_choice + n. The
// device test uses it for the list of drives and again for the list of devices.
constexpr int first_choice = 300;
// A radio button's id is 100 plus the disc's index, and last_export_disc holds the same index.
// Europe, 101, is disc 1; Asia has no constant and is written usa_radio + 2, which is disc 2.
constexpr int usa_radio = 100;
constexpr int europe_radio = 101;
constexpr int korea_radio = 103;

// The titles here are compared whole, so a change of wording in the program makes the waits time
// out.
const std::wstring export_title = L"Export - Cardferry";
// The type list of the system's save dialog (wine's id, as Windows's).
constexpr int save_dialog_type_list = 1136;
// The main window can bear this title too, so the question has to be waited for with
// wait_for_dialog, which passes over windows that are no dialogs.
const std::wstring question_title = L"Cardferry";
const std::wstring card_picker_title = L"The memory card image to write the save on";
const std::wstring folder_picker_title = L"The folder card (or folder) to put the save's folder in";

const std::wstring save_dialog_title = L"Save the profile's save as";

// Adds nothing to the base fixture. It gives these tests a suite name of their own, while the
// card, the temporary folder and the window come from WindowTest.
class ExportDialog : public test::WindowTest {};

// The same save exported onto the same card a second time writes nothing and asks nothing;
// Undo, offered after the first export, puts the card back as it was before it.
TEST_F(ExportDialog, TheSameSaveAgainWritesNothingAndUndoPutsTheCardBack) {
    open({card});
    const Bytes before = test::read_file(card);
    // No step here answers a question about overwriting. Should one come, finish cancels it and
    // lists its title in `unexpected`, so the last line of the lambda detects it. The ASSERT
    // inside leaves only the lambda, not the test.
    const auto export_to_card = [&](bool question_expected) {
        ASSERT_TRUE(select_profile("Bob"));
        // The answering thread has to be running before the click: the window's thread stays
        // inside the dialog's message loop until somebody answers, so nothing placed after the
        // click could do it.
        DialogAnswers answers([&] {
            HWND d = test::wait_for_dialog(export_title);
            test::click_radio(d, korea_radio);
            test::click_button(d, card_image_link);
            test::pick_in_system_dialog(card_picker_title, card.native());
        });
        click(ui::MainControl::export_button);
        answers.finish();
        EXPECT_EQ(answers.unexpected.empty(), !question_expected);
    };
    export_to_card(false);
    const Bytes exported = test::read_file(card);
    // Without a real change by the first export, the later comparisons with `exported` and
    // `before` could not tell a write from no write.
    ASSERT_NE(exported, before);
    const HWND undo = driver().control(ui::MainControl::undo);
    EXPECT_TRUE(IsWindowVisible(undo));

    export_to_card(false);
    EXPECT_EQ(status_text(), "The card already holds this save for Korea; nothing was written.");
    EXPECT_EQ(test::read_file(card), exported);
    // The first export's backup took the name ending in .bak, so a second write would have left
    // .bak2. Its absence shows that not even a backup was made.
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak2"));
    EXPECT_FALSE(IsWindowVisible(undo));  // the second export was the next action

    // Once more, and Undo this time.
    test::write_file(card, before);
    // The card was set back to its first bytes, so this export has something to write again. Its
    // backup takes .bak2, which is why the copy Undo makes below is named .bak3.
    export_to_card(false);
    ASSERT_TRUE(IsWindowVisible(undo));
    click(ui::MainControl::undo);
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_EQ(status_text(),
              "Put back Mcd001.ps2 as it was before the export; the card as it was is "
              "Mcd001.ps2.bak3.");
}

// The fixture's card already holds a save in Europe's folder, so choosing that disc leads through
// the whole chain: export dialog, picker, question, write. The steps on the thread must keep that
// order, since each dialog comes only after the one before it is answered.
TEST_F(ExportDialog, ToACardImageForEuropeOverTheSaveOnIt) {
    ui::MainWindow& window = open({card});
    ASSERT_TRUE(select_profile("Bob"));
    const Bytes before = test::read_file(card);
    // The answering thread fills these through references. They are declared before `answers` so
    // that they outlive the thread, and are read only after finish has waited for it.
    std::wstring asked, question;
    bool usa_first = false, picked = false;
    DialogAnswers answers([&] {
        HWND d = test::wait_for_dialog(export_title);
        asked = test::dialog_text(d);
        // Read before the click on Europe, which would move the check mark away from the
        // preselected disc.
        usa_first = test::is_checked(d, usa_radio);
        test::click_radio(d, europe_radio);
        test::click_button(d, card_image_link);
        picked = test::pick_in_system_dialog(card_picker_title, card.native());
        HWND q = test::wait_for_dialog(question_title);
        question = test::dialog_text(q);
        test::click_button(q, IDYES);
    });
    click(ui::MainControl::export_button);
    answers.finish();
    // The streamed message is evaluated only when the expectation fails, and then the list has an
    // entry, so front() is never called on an empty one.
    EXPECT_TRUE(answers.unexpected.empty()) << utf8_from_wide(answers.unexpected.front());

    EXPECT_TRUE(usa_first) << "a new run starts with the USA disc";
    // dialog_text joins the texts of all the dialog's children, so each label is looked for on its
    // own, wherever in the dialog it stands.
    for (const wchar_t* shown :
         {L"Export the profile Bob", L"For the disc USA (SLUS-29174)  (folder BASLUS-29174NR2)",
          L"For the disc Europe v1.00 and v2.00 (SLES-58246)  (folder BESLES-58246NR2)",
          L"For the disc Korea (SLPM-64410)  (folder BKSLPM-64410NR2)", L"Into a memory card image",
          L"As a save file"}) {
        EXPECT_NE(asked.find(shown), std::wstring::npos) << utf8_from_wide(shown);
    }
    EXPECT_TRUE(picked) << "the card picker, by its title";
    EXPECT_NE(question.find(L"The card has a save for this disc already"), std::wstring::npos);
    EXPECT_NE(question.find(L"In BESLES-58246NR2, saved "), std::wstring::npos);
    EXPECT_NE(question.find(L"Write the profile Bob's save over it? The card's copy as it was is "
                            L"kept beside it (Mcd001.ps2.bak)."),
              std::wstring::npos);
    EXPECT_EQ(question.find(L"PCSX2"), std::wstring::npos);
    EXPECT_NE(question.find(L"Write over it"), std::wstring::npos);

    const auto save = find_save_in(card, "BESLES-58246NR2");
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->data, bob_save);
    // The backup is compared byte for byte with the card as read before the export, so it must be
    // the whole card and not just the save that was replaced.
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak"), before);
    EXPECT_EQ(status_text(),
              "Exported Bob for Europe v1.00 and v2.00 (SLES-58246) to Mcd001.ps2. The card's "
              "copy as it was is Mcd001.ps2.bak.");
    EXPECT_EQ(status_kind(), ui::StatusKind::success);
    // Europe's index: europe_radio - usa_radio = 101 - 100 = 1.
    EXPECT_EQ(window.logic().state().last_export_disc, 1);
}

// First makes Asia the remembered disc, then leaves the dialog in three ways with Korea clicked.
// Asia is neither the USA preset (0) nor the abandoned choice (3), so both a reset and a leaked
// choice would show as something other than 2.
TEST_F(ExportDialog, CancelEscAndTheCloseBoxChangeNothing) {
    ui::MainWindow& window = open({card});
    ASSERT_TRUE(select_profile("Bob"));
    {
        // Asia chosen first, the picker that follows cancelled: Asia is the disc chosen last.
        DialogAnswers answers([&] {
            HWND d = test::wait_for_dialog(export_title);
            test::click_radio(d, usa_radio + 2);
            // 202 is folder_link, the folder card's link.
            test::click_button(d, 202);
            HWND picker =
                test::wait_for_dialog(L"The folder card (or folder) to put the save's folder in");
            // The picker is the system's dialog and no task dialog, so its Cancel is pressed as an
            // ordinary control.
            test::click_button_control(picker, IDCANCEL);
        });
        click(ui::MainControl::export_button);
        answers.finish();
        EXPECT_TRUE(answers.unexpected.empty());
    }
    // Pressing a link is enough to remember the disc, even though the picker after it was
    // cancelled. The loop below starts from this value, so the test stops here if it is wrong.
    ASSERT_EQ(window.logic().last_export_disc(), 2);
    const Bytes before = test::read_file(card);
    // std::function lets three lambdas of different types share one array. `way` counts them in
    // failure messages: 0 is Cancel, 1 is Esc, 2 is the close box.
    const std::function<void(HWND)> ways[] = {
        [](HWND d) { test::click_button(d, IDCANCEL); },
        [](HWND d) { test::press_key(d, VK_ESCAPE); },
        [](HWND d) { test::press_close_box(d); },
    };
    int way = 0;
    for (const auto& close : ways) {
        // A known text is put in the status line first, so that any message written by a cancelled
        // export would replace it and be noticed.
        window.show_status("before", ui::StatusKind::plain);
        bool asia_chosen = false;
        DialogAnswers answers([&] {
            HWND d = test::wait_for_dialog(export_title);
            // This also checks the previous round: had closing the dialog kept Korea, Asia would
            // no longer be checked here.
            asia_chosen = test::is_checked(d, usa_radio + 2);
            // Choosing a radio button without then pressing a link must not count as the disc
            // chosen last.
            test::click_radio(d, korea_radio);
            close(d);
        });
        click(ui::MainControl::export_button);
        answers.finish();
        EXPECT_TRUE(answers.unexpected.empty()) << way;
        EXPECT_TRUE(asia_chosen) << way;
        EXPECT_EQ(window.logic().state().last_export_disc, 2) << way;
        EXPECT_EQ(status_text(), "before") << way;
        ++way;
    }
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
}

// Runs two exports in one window, because the remembered disc is carried from one dialog to the
// next. No card is opened, as a save file needs none.
TEST_F(ExportDialog, TheSecondExportOfARunPreselectsTheDiscOfTheFirst) {
    open({});
    ASSERT_TRUE(select_profile("Bob"));
    std::wstring preset;
    DialogAnswers first([&] {
        HWND d = test::wait_for_dialog(export_title);
        test::click_radio(d, korea_radio);
        test::click_button(d, save_file_link);
        // The save dialog is waited for here so that the proposed name can be read before
        // pick_in_system_dialog, which finds the same dialog by its title, types over it.
        HWND s = test::wait_for_dialog(save_dialog_title);
        preset = test::control_text(s, test::system_dialog_name_field);
        test::pick_in_system_dialog(save_dialog_title, (tmp / "first").native());
    });
    click(ui::MainControl::export_button);
    first.finish();
    // "first" was typed without an extension and the type list was left alone, so the file gets
    // .psu, the extension of the list's first entry.
    EXPECT_TRUE(fs::exists(tmp / "first.psu"));
    EXPECT_EQ(preset, L"BKSLPM-64410NR2");

    // Both start at the opposite of what is expected, so a thread that never reached the dialog
    // cannot make the test pass.
    bool korea_chosen = false, usa_chosen = true;
    DialogAnswers second([&] {
        HWND d = test::wait_for_dialog(export_title);
        korea_chosen = test::is_checked(d, korea_radio);
        usa_chosen = test::is_checked(d, usa_radio);
        test::click_button(d, IDCANCEL);
    });
    click(ui::MainControl::export_button);
    second.finish();
    EXPECT_TRUE(korea_chosen);
    EXPECT_FALSE(usa_chosen);
    EXPECT_TRUE(first.unexpected.empty() && second.unexpected.empty());
}

// The picker lets the file through and the program refuses it afterwards. The refusal has to leave
// the file's bytes alone and make no backup beside it.
TEST_F(ExportDialog, ASaveFileIsNoCardImage) {
    open({});
    ASSERT_TRUE(select_profile("Bob"));
    const fs::path psu = tmp / "bob.psu";
    test::write_text(psu, "not a card");
    DialogAnswers answers([&] {
        HWND d = test::wait_for_dialog(export_title);
        test::click_button(d, card_image_link);
        test::pick_in_system_dialog(card_picker_title, psu.native());
    });
    click(ui::MainControl::export_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(status_text(), "bob.psu is not a PS2 memory card image (a formatted .ps2 or .mcd).");
    EXPECT_EQ(status_kind(), ui::StatusKind::warning);
    EXPECT_EQ(test::read_file(psu), test::text_bytes("not a card"));
    EXPECT_FALSE(fs::exists(tmp / "bob.psu.bak"));
}

// No radio button is clicked, so the export goes to the preset USA disc, and the folder prepared
// here has to be that disc's, BASLUS-29174NR2, for the question to come.
TEST_F(ExportDialog, IntoAFolderCardOverTheSavesFolder) {
    const fs::path folder_card = tmp / "Mcd002";
    fs::create_directories(folder_card / "BASLUS-29174NR2");
    // A marker that is no part of Bob's save. If the export merged into the old folder instead of
    // replacing it, this file would survive and the check for it below would fail.
    test::write_text(folder_card / "BASLUS-29174NR2" / "old.txt", "the old save");
    open({folder_card});
    ASSERT_TRUE(select_profile("Bob"));
    std::wstring question;
    bool picked = false;
    DialogAnswers answers([&] {
        HWND d = test::wait_for_dialog(export_title);
        test::click_button(d, folder_link);
        picked = test::pick_in_system_dialog(folder_picker_title, folder_card.native());
        HWND q = test::wait_for_dialog(question_title);
        question = test::dialog_text(q);
        test::click_button(q, IDYES);
    });
    click(ui::MainControl::export_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_TRUE(picked) << "the folder picker, by its title";
    EXPECT_NE(question.find(L"There is a save for this disc there already"), std::wstring::npos);
    // Matched across the blank line, so the folder's name and the sentence about the Recycle Bin
    // must follow each other in one text.
    EXPECT_NE(question.find(L"The folder BASLUS-29174NR2 is there.\n\nWrite the profile Bob's save "
                            L"over it? The save there now goes to the Recycle Bin."),
              std::wstring::npos)
        << utf8_from_wide(question);
    EXPECT_FALSE(fs::exists(folder_card / "BASLUS-29174NR2" / "old.txt"));
    // Within the save's folder, the data file bears the folder's own name.
    EXPECT_EQ(test::read_file(folder_card / "BASLUS-29174NR2" / "BASLUS-29174NR2"), bob_save);
    EXPECT_EQ(status_text(),
              "Exported Bob for USA (SLUS-29174) to Mcd002. The save that was there is in the "
              "Recycle Bin, which can restore it.");
}

// The system's own save dialog, answered as a user answers it: the name field, preset to the
// disc's save folder, gets a name typed, the type list gets an entry, and Save is pressed. A
// name typed with the extension of a kind the program writes is the file made, in that kind,
// whatever type is chosen; one with another extension keeps it and gets the chosen type's.
TEST_F(ExportDialog, ASaveFileAsTypedThroughTheSystemsSaveDialog) {
    open({});
    ASSERT_TRUE(select_profile("Bob"));
    // In the first case .TXT is no kind the program writes, so entry 1 appends .max and gives
    // mysave.TXT.max. In the third, .CBS wins over entry 0 (.psu), which shows that the extension
    // is recognised in capitals and kept as typed.
    struct Case {
        const char* typed;
        int type;  // the entry chosen in the type list, from 0
        const char* made;
        const char* kind;  // as the listing names the kind of file
    } cases[] = {
        {"mysave.TXT", 1, "mysave.TXT.max", "Max Drive file"},
        {"carl.max", 0, "carl.max", "Max Drive file"},
        {"CARL.CBS", 0, "CARL.CBS", "CodeBreaker file"},
        {"carl2.cbs", 1, "carl2.cbs", "CodeBreaker file"},
        {"plain", 2, "plain.cbs", "CodeBreaker file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fresh for each case, since the thread appends to `types`; the window itself stays open
        // through all of them.
        std::wstring preset, types;
        DialogAnswers answers([&] {
            HWND d = test::wait_for_dialog(export_title);
            test::click_radio(d, usa_radio);
            test::click_button(d, save_file_link);
            HWND s = test::wait_for_dialog(save_dialog_title);
            preset = test::control_text(s, test::system_dialog_name_field);
            HWND type_list = GetDlgItem(s, save_dialog_type_list);
            // Reads the entries in list order, because `type` in the cases is an index into this
            // order: 0 is .psu, 1 is .max, 2 is .cbs.
            for (int i = 0; i < 3; ++i)
                types += test::combo_text(type_list, i) + L"\n";
            test::choose_combo_entry(s, save_dialog_type_list, c.type);
            // Typed after the type is chosen, so whatever that choice does to the name field is
            // overwritten. The full path puts the file in the test's folder, whichever folder the
            // dialog has open.
            SetDlgItemTextW(s, test::system_dialog_name_field, (tmp / c.typed).c_str());
            test::click_button_control(s, IDOK);
        });
        click(ui::MainControl::export_button);
        answers.finish();
        EXPECT_TRUE(answers.unexpected.empty());
        EXPECT_EQ(preset, L"BASLUS-29174NR2");
        EXPECT_EQ(types,
                  L"EMS / uLaunchELF save (*.psu)\nMax Drive save (*.max)\nCodeBreaker save "
                  L"(*.cbs)\n");
        // Reads the save back out of the file made, so a file with the right name but the wrong
        // contents fails here.
        const auto save = find_save_in(tmp / c.made, "BASLUS-29174NR2");
        ASSERT_TRUE(save.has_value()) << status_text();
        EXPECT_EQ(save->data, bob_save);
        // rfind with position 0 can match only at the start, so this asks whether `from` begins
        // with the kind and leaves the rest of the text open.
        EXPECT_EQ(save->from.rfind(c.kind, 0), 0u) << save->from;
        EXPECT_EQ(status_text(),
                  std::string("Exported Bob for USA (SLUS-29174) to ") + c.made + ".");
        // The name typed is the file made: no extension added to it.
        for (const char* extra : {".psu", ".max", ".cbs"})
            EXPECT_FALSE(fs::exists(tmp / (std::string(c.made) + extra))) << extra;
    }
}

// A new card for a device that keeps a card per game, made through the system's save dialog as
// a user makes it: the fourth link, a kind chosen, a name typed or the one the dialog proposes.
// A name typed with a card's extension is the card made, in that extension's form (with the
// ECC area or without), whatever kind is chosen.
TEST_F(ExportDialog, OntoANewCardThroughTheSystemsSaveDialog) {
    open({});
    ASSERT_TRUE(select_profile("Bob"));
    // 8388608 bytes are 8 MiB of data without ECC. 8650752 is 262144 more: 16 bytes of ECC for
    // each 512 of data. newD.mcd with entry 0 and newP.ps2 with entry 1 pair a name with the other
    // form's entry, so their sizes show that the extension decides.
    struct Case {
        const char* typed;  // empty: the name proposed
        int type;
        const char* made;
        std::uintmax_t size;
    } cases[] = {
        {"", 1, "SLUS-29174-1.mcd", 8388608u},
        {"newD.mcd", 0, "newD.mcd", 8388608u},
        {"newH.bin", 1, "newH.bin", 8388608u},
        {"newP.ps2", 1, "newP.ps2", 8650752u},
    };
    for (const Case& c : cases) {
        // Traced by the file made, because the typed name is empty in the first case.
        SCOPED_TRACE(c.made);
        std::wstring preset, types, links;
        DialogAnswers answers([&] {
            HWND d = test::wait_for_dialog(export_title);
            links = test::dialog_text(d);
            test::click_radio(d, usa_radio);
            test::click_button(d, new_card_link);
            HWND s = test::wait_for_dialog(L"Make a new memory card image with the save on it");
            preset = test::control_text(s, test::system_dialog_name_field);
            HWND type_list = GetDlgItem(s, save_dialog_type_list);
            for (int i = 0; i < 2; ++i)
                types += test::combo_text(type_list, i) + L"\n";
            test::choose_combo_entry(s, save_dialog_type_list, c.type);
            // For an empty `typed` the proposal is read from the field and put back with the
            // folder before it. It has no card extension, so entry 1 supplies one: SLUS-29174-1
            // becomes SLUS-29174-1.mcd.
            const std::wstring name = c.typed[0] == '\0' ? preset : wide_from_utf8(c.typed);
            SetDlgItemTextW(s, test::system_dialog_name_field, (tmp.path() / name).c_str());
            test::click_button_control(s, IDOK);
        });
        click(ui::MainControl::export_button);
        answers.finish();
        EXPECT_TRUE(answers.unexpected.empty());
        EXPECT_NE(links.find(L"Onto a new memory card image"), std::wstring::npos)
            << utf8_from_wide(links);
        EXPECT_EQ(preset, L"SLUS-29174-1");
        EXPECT_EQ(types,
                  L"New memory card image for PCSX2 (*.ps2)\nNew memory card image without ECC "
                  L"(*.mcd; *.bin)\n");
        const fs::path made = tmp / c.made;
        ASSERT_TRUE(fs::exists(made)) << status_text();
        EXPECT_EQ(fs::file_size(made), c.size);
        const auto save = find_save_in(made, "BASLUS-29174NR2");
        ASSERT_TRUE(save.has_value());
        EXPECT_EQ(save->data, bob_save);
        EXPECT_EQ(status_text(), std::string("Made the new card ") + c.made +
                                     " with the profile Bob for USA (SLUS-29174).");
        EXPECT_EQ(status_kind(), ui::StatusKind::success);
        // Looks for a second extension added to a name that already had one, such as newP.ps2.mcd.
        for (const char* extra : {".ps2", ".mcd"})
            EXPECT_FALSE(fs::exists(tmp / (std::string(c.made) + extra))) << extra;
    }
}

// A card its owner marked read-only, and one another program holds without sharing it, are
// refused before any question, with what keeps them from being written.
TEST_F(ExportDialog, ACardThatMayNotBeChangedOrReadSaysWhy) {
    open({});
    ASSERT_TRUE(select_profile("Bob"));
    const Bytes before = test::read_file(card);
    auto export_onto_card = [&] {
        DialogAnswers answers([&] {
            HWND d = test::wait_for_dialog(export_title);
            // Europe is chosen because this card already holds a save for it: an export that got
            // as far as the question would ask, and the title would turn up in `unexpected`. An
            // empty list therefore shows that the refusal came first.
            test::click_radio(d, europe_radio);
            test::click_button(d, card_image_link);
            test::pick_in_system_dialog(card_picker_title, card.native());
        });
        click(ui::MainControl::export_button);
        answers.finish();
        EXPECT_TRUE(answers.unexpected.empty());
    };
    SetFileAttributesW(card.c_str(), FILE_ATTRIBUTE_READONLY);
    export_onto_card();
    // Cleared before the second half, so that the refusal there can come only from the open handle
    // and not from the attribute.
    SetFileAttributesW(card.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(status_text(), "Not exported: Mcd001.ps2 is read-only (nothing was changed).");
    EXPECT_EQ(status_kind(), ui::StatusKind::warning);

    // A share mode of 0 makes every other attempt to open the file fail while this handle is open,
    // whether made by the program or by the test.
    const HANDLE held = CreateFileW(card.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    export_onto_card();
    // Must come before the card is read back below, which would otherwise fail on the same sharing
    // rule.
    CloseHandle(held);
    // Compares only the beginning, leaving the reason after the colon open.
    EXPECT_EQ(status_text().rfind("Not exported: Mcd001.ps2 cannot be read: ", 0), 0u)
        << status_text();
    EXPECT_EQ(test::read_file(card), before);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
}

TEST_F(ExportDialog, AProfileWithoutItsSaveOpensNoDialog) {
    // A profile folder with nothing in it, made before the window opens so that the profile is
    // there to be selected.
    fs::create_directories(game / "saves" / "Empty");
    open({});
    ASSERT_TRUE(select_profile("Empty"));
    // No answers at all: the object is here for its finish, which would close any dialog that did
    // come and report its title.
    DialogAnswers answers([] {});
    click(ui::MainControl::export_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(status_text(),
              "The profile Empty has no save yet: play and save once, then export it.");
    EXPECT_EQ(status_kind(), ui::StatusKind::warning);
}

// The link "Onto a memory card device": the drives laid out as a device's offered with another
// folder after them; that folder picked, laid out as two devices' drives, asks which device;
// Open PS2 Loader's chosen, its card is made and its settings link it.
TEST_F(ExportDialog, OntoAMemoryCardDevicesCardByItsDriveAlone) {
    const fs::path drive = tmp / "SD copy";
    // Two layouts on one drive, VMC for Open PS2 Loader and PS2 for MemCard PRO2, so the program
    // cannot tell the device from the folders and has to ask.
    fs::create_directories(drive / "VMC");
    fs::create_directories(drive / "PS2" / "MemoryCard1");
    open({});
    ASSERT_TRUE(select_profile("Bob"));
    // The drives the dialog lists come first; "Another folder..." is after them.
    const int another_folder = first_choice + static_cast<int>(device_drives().size());
    std::wstring links, drives, devices;
    bool picked = false;
    DialogAnswers answers([&] {
        HWND d = test::wait_for_dialog(export_title);
        links = test::dialog_text(d);
        test::click_radio(d, europe_radio);
        test::click_button(d, device_link);
        HWND c = test::wait_for_dialog(L"Memory card device - Cardferry");
        drives = test::dialog_text(c);
        test::click_button(c, another_folder);
        picked = test::pick_in_system_dialog(
            L"The device's SD card or USB drive (or a folder laid out as one)", drive.native());
        // This dialog has the same title as the one that listed the drives; the picker answered in
        // between separates the two.
        HWND l = test::wait_for_dialog(L"Memory card device - Cardferry");
        devices = test::dialog_text(l);
        // The second entry, Open PS2 Loader; the ids start again at first_choice in this dialog.
        test::click_button(l, first_choice + 1);
    });
    click(ui::MainControl::export_button);
    answers.finish();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_NE(links.find(L"Onto a memory card device"), std::wstring::npos)
        << utf8_from_wide(links);
    EXPECT_NE(drives.find(L"The memory card device to put the save on"), std::wstring::npos)
        << utf8_from_wide(drives);
    EXPECT_NE(drives.find(L"Another folder..."), std::wstring::npos) << utf8_from_wide(drives);
    EXPECT_TRUE(picked) << "the folder picker, by its title";
    // Each device is listed with the card path it would use, so the same disc appears in two
    // spellings: SLES-58246 and SLES_582.46.
    for (const wchar_t* shown : {L"The drive holds the folders of more than one device",
                                 L"PS2 (MemCard PRO2)", L"PS2\\SLES-58246\\SLES-58246-1.mc2",
                                 L"VMC (Open PS2 Loader)", L"VMC\\SLES_582.46_0.bin"})
        EXPECT_NE(devices.find(shown), std::wstring::npos) << utf8_from_wide(devices);

    // Hides the fixture's `card` for the rest of the test. The name is the disc's id with an
    // underscore for the hyphen and a dot before the last two digits, followed by _0.
    const fs::path card = drive / "VMC" / "SLES_582.46_0.bin";
    ASSERT_TRUE(fs::exists(card)) << status_text();
    EXPECT_EQ(fs::file_size(card), 8388608u);
    const auto save = find_save_in(card, "BESLES-58246NR2");
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->data, bob_save);
    // The settings name the card without its .bin extension. The test made no CFG folder, so the
    // export has to create it as well as the file.
    EXPECT_EQ(test::read_file(drive / "CFG" / "SLES_582.46.cfg"),
              test::text_bytes("$VMC_0=SLES_582.46_0\n"));
    // The device that was not chosen must get nothing, although its folders are on the same drive.
    EXPECT_FALSE(fs::exists(drive / "PS2" / "SLES-58246"));
    EXPECT_EQ(status_text(),
              "Made the new card SLES_582.46_0.bin with the profile Bob for Europe v1.00 and v2.00 "
              "(SLES-58246); SLES_582.46.cfg links it for the game.");
    EXPECT_EQ(status_kind(), ui::StatusKind::success);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
