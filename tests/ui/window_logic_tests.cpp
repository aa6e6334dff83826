// The main window's decisions, driven as the window drives them and read back through a view
// that keeps what the user would see: the game folder field, the rows, the profiles, the
// buttons and the status line.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <system_error>

#include "os/faults.h"
#include "os/text.h"
#include "port/profiles.h"
#include "support/card_builder.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "ui/recording_view.h"
#include "ui/window_logic.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Drives WindowLogic with the calls a window would make and reads the outcome from its state and
// from a RecordingView. The fixture writes a game folder and a card into a temporary folder and
// hands the logic callbacks that read the fixture's own fields, so a test can change the default
// sources midway. Tests put a selection, a name or the answers of the picker into the view by
// hand, then call the method that acts on them. The order of these steps matters: the view's
// fields are set before the call that reads them.
const std::int64_t saved_at = 1700000000;

// The one file inside bears the folder's own name, and the seed decides which save it holds, so a
// test can tell later which save was imported.
SaveFolder ready_folder(const std::string& name, std::uint32_t seed) {
    return {name, saved_at, {{name, test::game_save(seed)}}};
}

// Twelve bytes stand where the save should be, so the row is listed but cannot be imported; tests
// look for "its save is 12 bytes" in its reason.
SaveFolder short_folder(const std::string& name) {
    return {name, saved_at, {{name, Bytes(12, 1)}}};
}

// A game folder with one profile, a card with one save that can be imported and one that
// cannot, and a folder with nothing of the game.
class WindowLogicTest : public ::testing::Test {
  protected:
    // The short save is handed to the card first, yet the tests expect the ready one in row 0, so
    // the order of the rows does not simply follow this list.
    WindowLogicTest() {
        test::make_game_folder(game, {{"Player1", test::game_save(9)}});
        test::write_file(card, test::card_with({short_folder("BESLES-58246NR2"),
                                                ready_folder("BASLUS-29174NR2", 1)}));
        fs::create_directories(empty_folder);
    }

    // The callbacks capture the fixture itself and not copies of its fields, so a change to
    // defaults or defaults_fail counts from the next time the logic asks. The logic also keeps
    // hold of view, so it must not outlive the fixture.
    WindowLogic logic() {
        return WindowLogic(
            view,
            [this] {
                // The error code is empty, so the text is what tells this failure apart; a test
                // searches the recorded reason for it.
                if (defaults_fail)
                    throw fs::filesystem_error("listing broke off", std::error_code());
                return DefaultSources{defaults, {}};
            },
            [this] { return pcsx2_running; });
    }

    WindowStart line_with(const fs::path& game_folder, std::vector<fs::path> files) {
        WindowStart line;
        line.game = game_folder;
        line.files = std::move(files);
        return line;
    }

    // Declared before the paths because members are initialised in this order and the paths are
    // built from it. It is also destroyed after them.
    test::TempFolder temp;
    fs::path game = temp / "game";
    fs::path card = temp / "Mcd001.ps2";
    fs::path empty_folder = temp / "Nothing here";
    std::vector<fs::path> defaults;
    bool defaults_fail = false;
    bool pcsx2_running = false;
    RecordingView view;
};

// Titles expected for the two saves on the fixture's card, in the order of their rows: ready in
// row 0, grey in row 1.
const char* const ready_title = "USA save (BASLUS-29174NR2)";
const char* const grey_title = "Europe save (BESLES-58246NR2)";

TEST_F(WindowLogicTest, StartShowsTheGameFolderTheProfilesAndTheSavesOfTheNamedFiles) {
    // Without this, a name set on the machine that runs the test would reach the name field and
    // turn Import on.
    test::ScopedEnv no_name("CARDFERRY_NAME", nullptr);
    WindowLogic l = logic();
    l.start(line_with(game, {card}));

    EXPECT_EQ(l.state().game, game);
    EXPECT_EQ(view.folder_field, game.string());
    EXPECT_EQ(view.profiles, (std::vector<std::string>{"Player1"}));
    EXPECT_EQ(l.state().added, (std::vector<fs::path>{card}));
    EXPECT_EQ(view.row_titles(), (std::vector<std::string>{ready_title, grey_title}));
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with these words. The tests below use the same check.
    EXPECT_EQ(view.rows[1].state.rfind("its save is 12 bytes", 0), 0u) << view.rows[1].state;
    // Row 0 is selected without a click, which is why Delete is already on further down while
    // Import still waits for a name.
    EXPECT_EQ(view.selected_row, 0);
    EXPECT_EQ(view.status().text,
              "1 save to import. Select one, give the new profile a name and press Import.");
    EXPECT_EQ(view.status().kind, StatusKind::plain);
    EXPECT_TRUE(view.delete_enabled);
    EXPECT_FALSE(view.import_enabled);  // no name typed yet
    EXPECT_EQ(view.name, "");
    EXPECT_EQ(view.busy, false);
}

TEST_F(WindowLogicTest, StartWithAWrongGameFolderSaysSoEverywhere) {
    test::ScopedEnv name("CARDFERRY_NAME", "Bob");
    WindowLogic l = logic();
    l.start(line_with(empty_folder, {card}));

    EXPECT_EQ(l.state().game, empty_folder);  // taken as given
    EXPECT_EQ(view.folder_field, "Not found: choose the folder the game is installed in.");
    EXPECT_TRUE(view.profiles.empty());
    EXPECT_EQ(view.status().text,
              "The game's folder is not found: press Browse... and choose the folder the game "
              "is installed in.");
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    // The name is taken from the environment even though the game folder is wrong. With a ready
    // save and a name both present, the missing game is what keeps Import off.
    EXPECT_EQ(view.name, "Bob");
    EXPECT_FALSE(view.import_enabled);
    // Delete depends on the selected save and not on the game folder.
    EXPECT_TRUE(view.delete_enabled);
}

TEST_F(WindowLogicTest, NameFromTheEnvironmentEnablesImport) {
    test::ScopedEnv name("CARDFERRY_NAME", "Bob");
    WindowLogic l = logic();
    l.start(line_with(game, {card}));
    EXPECT_EQ(view.name, "Bob");
    // No update_buttons call is needed here: start itself leaves the button right for the name it
    // filled in.
    EXPECT_TRUE(view.import_enabled);
}

// The refresh after an add takes the records of the items just read; they must be what a
// refresh that reads everything anew gives, in the same order, the defaults first.
TEST_F(WindowLogicTest, AddingGivesWhatAFreshReadingGives) {
    const fs::path second = temp / "Mcd002.ps2";
    test::write_file(second, test::card_with({ready_folder("BKSLPM-64410NR2", 2)}));
    const fs::path defaults_card = temp / "Mcd003.ps2";
    test::write_file(defaults_card, test::card_with({ready_folder("BISLPM-69023NR2", 3)}));
    defaults = {defaults_card};
    WindowLogic l = logic();
    l.set_game_folder(game);
    l.refresh_saves();
    // The empty folder sits between two good cards on purpose. It is read during the add but not
    // kept, so its record must not linger, or the count of sources looked at would differ from
    // that of the fresh reading.
    l.add_sources({card, empty_folder, second});
    const std::vector<std::string> after_add = view.row_titles();
    // Source, title and reason are joined into one string per save, so a single comparison of the
    // lists covers all three and the order as well.
    std::vector<std::string> from_after_add;
    for (const Found& f : l.state().scan.found)
        from_after_add.push_back(f.from + " | " + f.title + " | " + f.reason);
    const std::size_t looked_at_after_add = l.state().scan.looked_at.size();

    l.refresh_saves();
    std::vector<std::string> from_fresh;
    for (const Found& f : l.state().scan.found)
        from_fresh.push_back(f.from + " | " + f.title + " | " + f.reason);
    EXPECT_EQ(from_after_add, from_fresh);
    EXPECT_EQ(after_add, view.row_titles());
    EXPECT_EQ(looked_at_after_add, l.state().scan.looked_at.size());
    // One save from the default card, two from the fixture's card and one from the second card
    // make four.
    ASSERT_EQ(from_fresh.size(), 4u);
    EXPECT_EQ(from_fresh[0].rfind("card " + utf8_from_path(defaults_card), 0), 0u);
    // The default card is not in this list, which keeps only what the user added, in the order it
    // was added.
    EXPECT_EQ(l.state().added, (std::vector<fs::path>{card, second}));
}

TEST_F(WindowLogicTest, AddingAKnownSourceOnlyRefreshes) {
    defaults = {card};
    WindowLogic l = logic();
    l.set_game_folder(game);
    l.refresh_saves();
    ASSERT_EQ(view.rows.size(), 2u);

    // Counted before the add, so the check below can show that one call gives one new status line,
    // even for two paths that add nothing.
    const std::size_t statuses = view.statuses.size();
    // The default card under its own name and under another spelling of it.
    l.add_sources({card, temp.path() / "." / "Mcd001.ps2"});
    EXPECT_TRUE(l.state().added.empty());
    EXPECT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.statuses.size(), statuses + 1);
    EXPECT_EQ(view.status().kind, StatusKind::plain);

    // With the defaults emptied the card is no longer known, so the first path adds it. Its twin
    // in the same call and the later call must both be dropped, leaving one entry and two rows.
    defaults.clear();
    l.add_sources({card, card});
    l.add_sources({card});
    EXPECT_EQ(l.state().added, (std::vector<fs::path>{card}));
    EXPECT_EQ(view.rows.size(), 2u);
}

TEST_F(WindowLogicTest, AnItemWithoutASaveIsNotAddedAndTheFirstOneIsExplained) {
    const fs::path junk = temp / "junk.bin";
    test::write_text(junk, "not a card at all");
    const fs::path gone = temp / "gone.ps2";
    // Each note belongs to the first path that gives no save, whatever follows it: for gone, junk
    // and card it is gone.ps2 that is named, and the card is still added.
    struct Case {
        std::vector<fs::path> paths;
        std::string note;
    } cases[] = {
        {{empty_folder}, "folder card Nothing here: no Nightrun 2 save in it."},
        {{junk}, "junk.bin: not a memory card or a save file this program knows."},
        {{gone, junk, card}, "gone.ps2: cannot be read."},
        {{junk, empty_folder, card},
         "junk.bin: not a memory card or a save file this program knows."},
    };
    for (const Case& c : cases) {
        // The logic is new in each round but the view is shared, so rows left over from the round
        // before must be replaced, down to none when nothing was added.
        WindowLogic l = logic();
        l.add_sources(c.paths);
        // No game folder is set here, and still the note about the item is shown rather than the
        // one about the missing game.
        EXPECT_EQ(view.status().text, c.note);
        EXPECT_EQ(view.status().kind, StatusKind::warning);
        // Works because the cases that contain the card have it as their last path; a new case
        // must keep to that.
        const bool with_card = c.paths.back() == card;
        EXPECT_EQ(l.state().added,
                  with_card ? std::vector<fs::path>{card} : std::vector<fs::path>{});
        EXPECT_EQ(view.rows.size(), with_card ? 2u : 0u);
    }
}

TEST_F(WindowLogicTest, ACardWithOnlyGreySavesIsAddedAndSaysNoSaveToImport) {
    const fs::path grey_card = temp / "old.ps2";
    test::write_file(grey_card, test::card_with({short_folder("BESLES-58246NR2")}));
    WindowLogic l = logic();
    l.set_game_folder(game);
    l.add_sources({grey_card});
    EXPECT_EQ(l.state().added, (std::vector<fs::path>{grey_card}));
    EXPECT_EQ(view.row_titles(), (std::vector<std::string>{grey_title}));
    // -1 means that no row is selected: a save that cannot be imported is not selected by itself,
    // so Delete stays off too.
    EXPECT_EQ(view.selected_row, -1);
    EXPECT_EQ(view.status().text,
              "No save to import yet. Add a memory card or a save file, or drop it on this "
              "window.");
    EXPECT_FALSE(view.delete_enabled);
}

// The default sources cannot be gathered: the failure is recorded, and the sources the user
// added are still read.
TEST_F(WindowLogicTest, AFailedGatheringOfTheDefaultsIsRecordedAndTheAddedSourcesStillRead) {
    const fs::path defaults_card = temp / "Mcd003.ps2";
    test::write_file(defaults_card, test::card_with({ready_folder("BISLPM-69023NR2", 3)}));
    defaults = {defaults_card};
    WindowLogic l = logic();
    l.add_sources({card});
    // One save from the default card and two from the added one, so the refresh below has
    // something to lose.
    ASSERT_EQ(l.state().scan.found.size(), 3u);
    // Takes effect at the next gathering, which is the refresh on the next line; the add above
    // still got its defaults.
    defaults_fail = true;
    l.refresh_saves();
    EXPECT_EQ(view.row_titles(), (std::vector<std::string>{ready_title, grey_title}));
    // The added card gave saves and has no entry here, so the failed gathering is the one record
    // left.
    ASSERT_EQ(l.state().scan.looked_at.size(), 1u);
    EXPECT_EQ(l.state().scan.looked_at.back().label, "looking for saves");
    EXPECT_NE(l.state().scan.looked_at.back().reason.find("listing broke off"), std::string::npos);
    EXPECT_EQ(l.state().scan.looked_at.back().short_label, "");
    EXPECT_EQ(view.busy, false);
}

// What the look for the default sources met itself (a drive that failed) comes first among the
// sources looked at, as in the console's listing.
TEST_F(WindowLogicTest, WhatTheLookForTheDefaultsMetComesFirst) {
    // Built here and not through logic(), whose callback leaves the second list of DefaultSources
    // empty.
    WindowLogic l(
        view,
        [this] {
            return DefaultSources{{card},
                                  {{"E:\\",
                                    "the drive went away while it was looked "
                                    "through",
                                    "E:\\"}}};
        },
        [] { return false; });
    l.add_sources({empty_folder});  // not added: nothing of the game in it
    // The empty folder was looked at during the add but leaves no entry, so the drive's record
    // stands alone.
    ASSERT_EQ(l.state().scan.looked_at.size(), 1u);
    EXPECT_EQ(l.state().scan.looked_at[0].label, "E:\\");
    EXPECT_EQ(view.rows.size(), 2u);
}

// A folder whose listing breaks off ends the scan there: what was read until then is shown.
TEST_F(WindowLogicTest, AListingThatBreaksOffEndsTheScanWithWhatWasRead) {
    // A folder card: a directory that holds the save's folder, with the main file inside under the
    // same name.
    const fs::path folder_card = temp / "Mcd002";
    fs::create_directories(folder_card / "BKSLPM-64410NR2");
    test::write_file(folder_card / "BKSLPM-64410NR2" / "BKSLPM-64410NR2", test::game_save(4));
    // The order counts. The card image is read before the folder card, so its two rows are already
    // there when the listing of the folder fails.
    defaults = {card, folder_card};
    WindowLogic l = logic();
    os::fail_step(os::Step::list);
    l.refresh_saves();
    // Cleared before the second refresh, which must list the folder card and reach three rows, two
    // from the image and one from the folder.
    os::clear_faults();
    EXPECT_EQ(view.row_titles(), (std::vector<std::string>{ready_title, grey_title}));
    ASSERT_EQ(l.state().scan.looked_at.size(), 1u);
    EXPECT_EQ(l.state().scan.looked_at[0].label, "looking for saves");
    l.refresh_saves();
    EXPECT_EQ(view.rows.size(), 3u);
}

// The default sources fail to be listed while items are added (dropped, or named on the command
// line at start): the items are still added and shown, and the failure is recorded as the
// refresh records it.
TEST_F(WindowLogicTest, AFailedListingOfTheDefaultsWhileAddingStopsNothing) {
    test::ScopedEnv no_name("CARDFERRY_NAME", nullptr);
    // Set before start, so the defaults fail from the very first reading and the named card has to
    // be added without them.
    defaults_fail = true;
    WindowLogic l = logic();
    l.start(line_with(game, {card}));
    EXPECT_EQ(l.state().added, (std::vector<fs::path>{card}));
    EXPECT_EQ(view.row_titles(), (std::vector<std::string>{ready_title, grey_title}));
    ASSERT_FALSE(l.state().scan.looked_at.empty());
    EXPECT_EQ(l.state().scan.looked_at.back().label, "looking for saves");
    EXPECT_FALSE(view.busy);

    const fs::path second = temp / "Mcd002.ps2";
    test::write_file(second, test::card_with({ready_folder("BKSLPM-64410NR2", 2)}));
    l.add_sources({second});
    EXPECT_EQ(l.state().added, (std::vector<fs::path>{card, second}));
    EXPECT_EQ(view.rows.size(), 3u);
    // The defaults failed during this add as well, yet the status stays plain: that failure goes
    // to the sources looked at and does not turn the status line into a warning.
    EXPECT_EQ(view.status().kind, StatusKind::plain);
}

// The profiles folder breaks off while it is listed: the window says so instead of ending.
TEST_F(WindowLogicTest, AFailedListingOfTheProfilesIsSaidAndTheListStaysEmpty) {
    test::ScopedEnv no_name("CARDFERRY_NAME", nullptr);
    os::fail_step(os::Step::list);
    WindowLogic l = logic();
    l.start(line_with(game, {}));
    os::clear_faults();
    EXPECT_TRUE(view.profiles.empty());
    EXPECT_EQ(view.status().text.rfind("The game's profiles cannot be listed: ", 0), 0u)
        << view.status().text;
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    // With the fault gone, refresh lists the profiles anew, so a failed listing does not last
    // beyond its cause.
    l.refresh();
    EXPECT_EQ(view.profiles, (std::vector<std::string>{"Player1"}));
}

TEST_F(WindowLogicTest, BrowseTakesOnlyTheGameFolder) {
    WindowLogic l = logic();
    l.set_game_folder(game);
    // One answer for each time the picker opens, used in order: an empty list is a cancelled
    // picker, then a wrong folder, then the right one.
    view.chosen = {{}, {empty_folder}, {game}};

    l.choose_game_folder();  // cancelled
    // No status at all so far, which shows that set_game_folder does not write one either.
    EXPECT_TRUE(view.statuses.empty());

    l.choose_game_folder();
    // A refused folder leaves the earlier game folder and its profiles in place, unlike a wrong
    // folder given at start, which is taken over.
    EXPECT_EQ(l.state().game, game);
    EXPECT_EQ(view.profiles, (std::vector<std::string>{"Player1"}));
    EXPECT_EQ(view.status().text,
              empty_folder.string() + " is not the game's folder: it has no data\\SLUS_291.74.");
    EXPECT_EQ(view.status().kind, StatusKind::warning);

    // Clears the folder first, so that finding the game afterwards proves the pick set it and it
    // was not just left from before.
    l.set_game_folder({});
    l.choose_game_folder();
    EXPECT_EQ(l.state().game, game);
    EXPECT_EQ(view.folder_field, game.string());
    EXPECT_EQ(view.status().text, "Game folder: " + game.string());
    EXPECT_EQ(view.status().kind, StatusKind::plain);

    // The cancelled picker counts too, so three calls give three records.
    ASSERT_EQ(view.picks.size(), 3u);
    EXPECT_TRUE(view.picks[0].folders);
    EXPECT_FALSE(view.picks[0].many);
    EXPECT_EQ(view.picks[0].title, "The folder the game is installed in (with vexgame.exe)");
}

TEST_F(WindowLogicTest, AddButtonsPickFilesOrAFolder) {
    WindowLogic l = logic();
    // The first answer goes to add_files, the second to add_folder. The second is empty, so that
    // picker is cancelled and adds nothing.
    view.chosen = {{card}, {}};
    l.add_files();
    l.add_folder();
    EXPECT_EQ(l.state().added, (std::vector<fs::path>{card}));
    ASSERT_EQ(view.picks.size(), 2u);
    EXPECT_FALSE(view.picks[0].folders);
    EXPECT_TRUE(view.picks[0].many);
    EXPECT_EQ(view.picks[0].title, "Memory cards and save files");
    ASSERT_EQ(view.picks[0].types.size(), 2u);
    EXPECT_EQ(view.picks[0].types[0].pattern,
              "*.ps2;*.mcd;*.mc2;*.bin;*.vmc;*.vm2;*.psu;*.max;*.cbs;*.sps;*.xps;*.psv");
    EXPECT_TRUE(view.picks[1].folders);
    EXPECT_FALSE(view.picks[1].many);
    EXPECT_EQ(view.picks[1].title,
              "A folder card, a save's folder, a folder of memory card images, or a PCSX2 folder");
}

// A folder of card images added (a copy of a loader's VMC folder) shows the saves on its
// cards, each from its card.
TEST_F(WindowLogicTest, AFolderOfCardsAddedGivesTheSavesOnItsCards) {
    const fs::path vmc = temp / "VMC copy";
    fs::create_directories(vmc);
    test::write_file(vmc / "OPL.bin", test::card_with({ready_folder("BISLPM-69023NR2", 3)}));
    // Added through the picker, or dropped on the window (the drop hands its paths over so).
    for (const bool dropped : {false, true}) {
        // A new logic for each way of adding, since the folder added in the first round would
        // otherwise be known already in the second.
        WindowLogic l = logic();
        l.set_game_folder(game);
        if (dropped) {
            l.add_sources({vmc});
        } else {
            view.chosen = {{vmc}};
            l.add_folder();
        }
        ASSERT_EQ(l.state().scan.found.size(), 1u) << dropped;
        // The source named is the card file inside the folder, not the folder that was added.
        EXPECT_EQ(l.state().scan.found[0].from, "card " + utf8_from_path(vmc / "OPL.bin"));
        EXPECT_EQ(l.state().scan.found[0].kind, SourceKind::card_image);
        EXPECT_TRUE(l.state().scan.found[0].reason.empty());
    }
}

TEST_F(WindowLogicTest, SelectingARowSaysWhatCanBeDoneWithIt) {
    WindowLogic l = logic();
    l.set_game_folder(game);
    l.add_sources({card});
    // Written straight into the view, which tells the logic nothing, so the buttons follow only at
    // the next update_buttons.
    view.name = "Bob";

    view.selected_row = 1;
    // Two calls with separate results: the checks on the status line go with row_selected, those
    // on the buttons with update_buttons.
    l.row_selected();
    l.update_buttons();
    const std::string from = "From card " + utf8_from_path(card) + ". ";
    EXPECT_EQ(
        view.status().text.rfind(from + "This one cannot be imported: its save is 12 bytes", 0), 0u)
        << view.status().text;
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_FALSE(view.import_enabled);
    EXPECT_TRUE(view.delete_enabled);

    view.selected_row = 0;
    l.row_selected();
    l.update_buttons();
    EXPECT_EQ(view.status().text,
              from +
                  "Give the new profile a name and press Import. Profiles there already are "
                  "never changed.");
    EXPECT_TRUE(view.import_enabled);

    // Losing the selection must leave the last message standing, so the count may not grow. The
    // buttons still go off, although the name is filled in.
    const std::size_t statuses = view.statuses.size();
    view.selected_row = -1;
    l.row_selected();
    l.update_buttons();
    EXPECT_EQ(view.statuses.size(), statuses);
    EXPECT_FALSE(view.import_enabled);
    EXPECT_FALSE(view.delete_enabled);
}

TEST_F(WindowLogicTest, ImportMakesTheProfileUnderTheCleanedName) {
    WindowLogic l = logic();
    l.set_game_folder(game);
    l.add_sources({card});
    // The dot and the space at the end are dropped, so the profile's folder and the messages below
    // say "Bob".
    view.name = "Bob. ";
    l.update_buttons();
    ASSERT_TRUE(view.import_enabled);

    l.import_selected();
    // Seed 1 is the ready save of the fixture's card, so this shows that the selected save was
    // written, byte for byte.
    EXPECT_EQ(test::read_file(game / "saves" / "Bob" / "save.dat"), test::game_save(1));
    EXPECT_EQ(view.status().text,
              "Made the profile Bob. Start the game and choose it on the profiles screen.");
    EXPECT_EQ(view.status().kind, StatusKind::success);
    EXPECT_EQ(view.profiles, (std::vector<std::string>{"Bob", "Player1"}));
    EXPECT_EQ(view.top_profile, "Bob");
    // The new profile is brought to the view's attention as top_profile but is not selected.
    EXPECT_FALSE(view.selected_profile_name.has_value());
    // The name is emptied after a success, which turns Import off until another one is typed.
    EXPECT_EQ(view.name, "");
    EXPECT_FALSE(view.import_enabled);
    EXPECT_TRUE(view.delete_enabled);
    EXPECT_EQ(view.selected_row, 0);  // the save stays and can be imported again
    EXPECT_EQ(view.rows.at(0).state, "Ready (the profile Bob has this save)");

    // No row is selected again here: row 0 is still selected from before, and the same save goes
    // into a second profile.
    view.name = "Ann";
    l.import_selected();
    EXPECT_EQ(test::read_file(game / "saves" / "Ann" / "save.dat"), test::game_save(1));
}

TEST_F(WindowLogicTest, ARefusedNameIsShownAndNothingIsWritten) {
    WindowLogic l = logic();
    l.set_game_folder(game);
    l.add_sources({card});
    // "player1" is refused because of Player1, so names that differ only in case count as the
    // same. The second name has 19 characters against the limit of 15.
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"player1",
         "There is a profile of that name. Its save stays as it is: choose another name."},
        {"A name far too long", "At most 15 letters, as in the game."},
        {"CON", "Windows keeps that name for itself."},
    };
    for (const Case& c : cases) {
        view.name = c.name;
        // Reset in each round, so the focus checked below comes from this refusal and not from the
        // one before.
        view.name_focused = false;
        l.import_selected();
        EXPECT_EQ(view.status().text, c.message);
        EXPECT_EQ(view.status().kind, StatusKind::warning);
        EXPECT_TRUE(view.name_focused);
        // The refused name stays in the field for the user to correct, while a successful import
        // empties it.
        EXPECT_EQ(view.name, c.name);
    }
    EXPECT_EQ(list_profiles(saves_folder(game)), (std::vector<std::string>{"Player1"}));
}

TEST_F(WindowLogicTest, ImportDoesNothingWithoutAReadySaveOrAGameFolder) {
    WindowLogic l = logic();
    l.add_sources({card});
    view.name = "Bob";
    // No game folder, a folder without the game, the row that cannot be imported and no row at
    // all. The name is filled in throughout, so it is never the reason that nothing happens.
    struct Case {
        fs::path game;
        int row;
    } cases[] = {{{}, 0}, {empty_folder, 0}, {game, 1}, {game, -1}};
    for (const Case& c : cases) {
        l.set_game_folder(c.game);
        view.selected_row = c.row;
        // Counted after the folder and the row are set, so that just what import_selected writes
        // would show up.
        const std::size_t statuses = view.statuses.size();
        l.import_selected();
        EXPECT_EQ(view.statuses.size(), statuses) << c.game << " " << c.row;
    }
    EXPECT_EQ(list_profiles(saves_folder(game)), (std::vector<std::string>{"Player1"}));
}

TEST_F(WindowLogicTest, AFailedImportIsReportedInItsOwnSentence) {
    WindowLogic l = logic();
    l.set_game_folder(game);
    l.add_sources({card});
    // A file where the profiles folder should be: no profile can be made in it.
    fs::remove_all(game / "saves");
    test::write_text(game / "saves", "in the way");
    view.name = "Bob";
    l.import_selected();
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(view.status().text.rfind("Not imported: ", 0), 0u) << view.status().text;
    // Whatever the cause is, the sentence ends with a full stop.
    EXPECT_EQ(view.status().text.back(), '.');
    // The name survives a failed import, so the user can try again without typing it anew.
    EXPECT_EQ(view.name, "Bob");
}

TEST_F(WindowLogicTest, ExportFollowsTheProfileSelection) {
    WindowLogic l = logic();
    l.set_game_folder(game);
    view.selected_profile_name = "Player1";
    l.update_export_button();
    EXPECT_TRUE(view.export_enabled);
    l.refill_profile_list();
    // Refilling drops the selection and turns Export off by itself, with no call to
    // update_export_button in between.
    EXPECT_FALSE(view.export_enabled);
    l.set_game_folder(empty_folder);
    // The selection is set again after the folder changed, so the folder without the game is what
    // keeps Export off.
    view.selected_profile_name = "Player1";
    l.update_export_button();
    EXPECT_FALSE(view.export_enabled);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
