// The access keys of the main window and its dialogs, and the order of the main window's
// controls: Tab in reading order, and every field or list named by the label just before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "ui/access_keys.h"
#include "ui/card_copy_texts.h"
#include "ui/copies_texts.h"
#include "ui/export_texts.h"
#include "ui/main_controls.h"
#include "ui/main_layout.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(AccessKeys, TheMarkerGoesBeforeTheLetterThatStartsAWord) {
    struct Case {
        const char* text;
        char key;
        const char* marked;
        char underlined;  // the letter the marked text shows underlined
    } cases[] = {
        {" Help", 'H', " &Help", 'H'},
        {"Add a folder...", 'O', "Add a f&older...", 'O'},
        {"As a save file", 'S', "As a &save file", 'S'},
        {"For the disc Asia (SLPM-69023)", 'A', "For the disc &Asia (SLPM-69023)", 'A'},
        {"Close", 'c', "&Close", 'C'},
        {"R&D", 'D', "R&&&D", 'D'},      // the text's own '&' is doubled, to be shown as it is
        {"R&D", 0, "R&&D", 0},           // no key: nothing is underlined
        {"Refresh", 'X', "Refresh", 0},  // a letter the text lacks marks nothing
    };
    for (const Case& c : cases) {
        const std::string marked = with_access_key(c.text, c.key);
        EXPECT_EQ(marked, c.marked) << c.text;
        EXPECT_EQ(access_key_of(marked), c.underlined) << c.text;
    }
}

TEST(AccessKeys, EveryButtonAndLabelOfTheMainWindowHasALetterOfItsOwn) {
    std::set<char> used;
    for (const MainControlInfo& info : main_controls()) {
        const std::string marked = with_access_key(info.text.text, info.text.key);
        const bool keyed = info.kind == ControlKind::button || info.kind == ControlKind::label;
        if (!keyed) {
            EXPECT_EQ(info.text.key, 0) << info.text.text;
            continue;
        }
        ASSERT_NE(info.text.key, 0) << info.text.text;
        EXPECT_EQ(access_key_of(marked), info.text.key) << info.text.text;
        EXPECT_TRUE(used.insert(info.text.key).second) << info.text.text << ": " << info.text.key;
    }
}

TEST(AccessKeys, EachLetterOnceInEachDialogAndNoneOnCancel) {
    const ExportDialogTexts texts = export_dialog_texts();
    std::set<char> used;
    std::vector<std::string> all(texts.links.begin(), texts.links.end());
    all.insert(all.end(), texts.radios.begin(), texts.radios.end());
    ASSERT_EQ(all.size(), 9u);  // five links, four discs
    for (const std::string& text : all) {
        const char key = access_key_of(text);
        ASSERT_NE(key, 0) << text;
        // The letter is in the link's first line, where it is seen.
        EXPECT_LT(text.find('&'), text.find('\n')) << text;
        EXPECT_TRUE(used.insert(key).second) << text;
    }
    // The questions have one action button beside Cancel.
    EXPECT_EQ(action_button_text("Write over it"), "&Write over it");
    EXPECT_EQ(action_button_text("Write anyway"), "&Write anyway");
    EXPECT_EQ(action_button_text("Delete"), "&Delete");
}

TEST(AccessKeys, TheRowMenuAndTheCopiesDialogHaveALetterForEachChoice) {
    const CopiesKeyedTexts texts = copies_keyed_texts();
    const struct {
        std::string a, b;
    } groups[] = {{texts.copies_item, texts.show_in_folder_item}, {texts.put_back, texts.recycle}};
    for (const auto& group : groups) {
        const char a = access_key_of(group.a);
        const char b = access_key_of(group.b);
        EXPECT_NE(a, 0) << group.a;
        EXPECT_NE(b, 0) << group.b;
        EXPECT_NE(a, b) << group.a << " / " << group.b;
    }
    EXPECT_EQ(texts.copies_item, "&Earlier copies of this card...");
    EXPECT_EQ(texts.show_in_folder_item, "Show in &folder");
}

// The row menu's items that copy a card in its other form: a letter each, none another item of
// the menu has.
TEST(AccessKeys, TheRowMenusCardCopiesHaveLettersOfTheirOwn) {
    const CopiesKeyedTexts copies = copies_keyed_texts();
    const CardCopyKeyedTexts copy = card_copy_keyed_texts();
    EXPECT_EQ(copy.for_device, "Copy as a card for a &device...");
    EXPECT_EQ(copy.for_pcsx2, "Copy as a card for &PCSX2...");
    std::set<char> used;
    for (const std::string& item :
         {copies.copies_item, copies.show_in_folder_item, copy.for_device, copy.for_pcsx2}) {
        const char key = access_key_of(item);
        ASSERT_NE(key, 0) << item;
        EXPECT_TRUE(used.insert(static_cast<char>(std::tolower(key))).second) << item;
    }
}

TEST(MainControls, TheTableIsInTheOrderOfItsNames) {
    for (std::size_t i = 0; i < main_control_count; ++i)
        EXPECT_EQ(static_cast<std::size_t>(main_controls()[i].control), i);
}

// A screen reader names a field or a list by the label made just before it, with no other
// window between them.
TEST(MainControls, EveryFieldAndListComesRightAfterItsLabel) {
    const auto& controls = main_controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const bool named = controls[i].kind == ControlKind::field ||
                           controls[i].kind == ControlKind::list ||
                           controls[i].kind == ControlKind::table;
        if (named) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(controls[i - 1].kind, ControlKind::label)
                << "control " << i << " has no label before it";
        }
        if (controls[i].kind == ControlKind::label) {
            ASSERT_LT(i + 1, controls.size());
            EXPECT_TRUE(controls[i + 1].kind == ControlKind::field ||
                        controls[i + 1].kind == ControlKind::list ||
                        controls[i + 1].kind == ControlKind::table)
                << controls[i].text.text;
        }
    }
}

// Tab goes through the controls as they are read: row by row from the top, each row from
// the left; at any size and density the window is laid out for.
TEST(MainControls, TabGoesInReadingOrder) {
    struct Screen {
        int width, height, dpi;
    } screens[] = {{860, 580, 96}, {780, 460, 96}, {1600, 1000, 96}, {1290, 870, 144}};
    for (const Screen& s : screens) {
        const MainLayout layout = layout_main_window(s.width, s.height, s.dpi, 17);
        std::vector<MainControl> tab;
        for (const MainControlInfo& info : main_controls())
            if (info.has(tab_stop)) tab.push_back(info.control);
        std::vector<MainControl> read = tab;
        std::stable_sort(read.begin(), read.end(), [&layout](MainControl a, MainControl b) {
            const Place& p = place_of(layout, a);
            const Place& q = place_of(layout, b);
            const int pa = p.top + p.height / 2;
            const int qa = q.top + q.height / 2;
            if (pa != qa) return pa < qa;
            return p.left < q.left;
        });
        EXPECT_EQ(tab, read) << s.width << "x" << s.height << " at " << s.dpi;
    }
}

// Every control that sends commands or notifications has an id of its own, by which the window
// tells which one spoke; the others have none.
TEST(MainControls, EachIdNamesOneControl) {
    std::set<int> ids;
    for (const MainControlInfo& info : main_controls()) {
        const bool speaks = info.kind == ControlKind::button || info.kind == ControlKind::list ||
                            info.kind == ControlKind::table ||
                            (info.kind == ControlKind::field && !info.has(read_only));
        EXPECT_EQ(info.id != 0, speaks) << static_cast<int>(info.control);
        if (info.id == 0) continue;
        EXPECT_TRUE(ids.insert(info.id).second) << info.id;
        ASSERT_NE(main_control_with_id(info.id), nullptr) << info.id;
        EXPECT_EQ(main_control_with_id(info.id)->control, info.control);
    }
    EXPECT_EQ(main_control_with_id(0), nullptr);
    EXPECT_EQ(main_control_with_id(1), nullptr);    // Enter's IDOK is no control's
    EXPECT_EQ(main_control_with_id(115), nullptr);  // nor the row menu's items
}

TEST(MainControls, AFieldThatTakesFewLettersSaysHowMany) {
    EXPECT_EQ(field_cue(main_control(MainControl::name_field)), "up to 15 letters");
    EXPECT_EQ(main_control(MainControl::name_field).max_letters, 15u);
    EXPECT_EQ(field_cue(main_control(MainControl::folder_field)), "");
    const std::vector<std::string> columns(saves_columns().begin(), saves_columns().end());
    EXPECT_EQ(columns, (std::vector<std::string>{"Save", "Saved", "State", "From"}));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
