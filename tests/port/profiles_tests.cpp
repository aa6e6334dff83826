/*
 * Checks the life of a profile: its name is cleaned and judged, its save is found, and a new one
 * is written to disk. check_profile_name changes the name in place and returns the refusal, or an
 * empty string when the name will do. make_profile creates the folder and writes save.dat,
 * returning false with a reason in its last argument when it fails. Failures come from real
 * obstacles on disk or from faults set through os::fail_step, which must be cleared again
 * afterwards.
 */
#include "port/profiles.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "os/faults.h"
#include "os/os.h"
#include "os/text.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The refusals are compared whole, so a change of wording in the program has to be made here too.
const char* const needs_a_name = "A profile needs a name.";
const char* const too_long = "At most 15 letters, as in the game.";
const char* const characters = "Letters, digits and plain signs only (not < > : \" / \\ | ? *).";
const char* const reserved = "Windows keeps that name for itself.";
const char* const taken =
    "There is a profile of that name. Its save stays as it is: choose another name.";

// A save fit to be written; a time of 0 stands for a save whose time is not known.
Found ready_save(std::int64_t saved = 0) {
    Found f;
    f.folder = "BASLUS-29174NR2";
    f.data = test::game_save(9);
    f.saved = saved;
    return f;
}

TEST(ProfileNames, CleaningAndRules) {
    test::TempFolder tmp;
    const fs::path profiles = tmp / "saves";
    // The folder is in lower case, so the refusal of "Bob" shows that names are compared without
    // regard to case.
    fs::create_directories(profiles / "bob");
    struct Case {
        std::string typed;
        std::string cleaned;
        std::string refusal;
    };
    // Cleaning takes blanks and tabs from the front and dots and blanks from the end: "  Bob.. "
    // becomes "Bob". What is inside stays, so "a\tb" is refused for its tab. The 15 letters up to
    // o pass, and a 16th is too many.
    const Case cases[] = {
        {"  Bob.. ", "Bob", taken},
        {"  Alice.. ", "Alice", ""},
        {"...", "", needs_a_name},
        {"   ", "", needs_a_name},
        {"", "", needs_a_name},
        {"\tZed", "Zed", ""},
        {"abcdefghijklmno", "abcdefghijklmno", ""},
        {"abcdefghijklmnop", "abcdefghijklmnop", too_long},
        {"abcdefghijklmn?p", "abcdefghijklmn?p", too_long},  // the length is tested first
        {"a:b", "a:b", characters},
        {"a\tb", "a\tb", characters},
        {"Andr\xc3\xa9", "Andr\xc3\xa9", characters},
        {"a\"b", "a\"b", characters},
        {"a<b", "a<b", characters},
        {"a|b", "a|b", characters},
        {"a*b", "a*b", characters},
        {"a/b", "a/b", characters},
        {"a\\b", "a\\b", characters},
        {"con", "con", reserved},
        {"Con.txt", "Con.txt", reserved},
        {"lpt9.x", "lpt9.x", reserved},
        {"COM0", "COM0", reserved},
        {"nul", "nul", reserved},
        // Windows drops the blanks before the dot when it looks for a device name.
        {"nul .txt", "nul .txt", reserved},
        {"CON  .x", "CON  .x", reserved},
        {"nulx.txt", "nulx.txt", ""},
        {"console", "console", ""},
        {"COM10", "COM10", ""},
        {"LPT", "LPT", ""},
        {"a.b c", "a.b c", ""},
        {"~!@#$%^&()", "~!@#$%^&()", ""},
    };
    for (const Case& c : cases) {
        std::string name = c.typed;
        EXPECT_EQ(check_profile_name(name, profiles), c.refusal) << '"' << c.typed << '"';
        // The cleaned name is handed back on a refusal as well.
        EXPECT_EQ(name, c.cleaned) << '"' << c.typed << '"';
    }
}

TEST(ProfileNames, ThePortsOwnSaveIsPlayer1AndStrayFilesCount) {
    test::TempFolder tmp;
    const fs::path profiles = tmp / "saves";
    fs::create_directories(profiles / "Zed");
    fs::create_directories(profiles / "alice");
    test::write_text(profiles / "notes", "x");
    std::string name = "player1";
    // The saves folder exists but holds no save.dat of its own, so the name Player1 is still free.
    EXPECT_EQ(check_profile_name(name, profiles), "");
    // A save.dat directly in the saves folder is the port's own save, and from here on it takes
    // the name Player1.
    test::write_file(profiles / "save.dat", test::game_save());
    EXPECT_EQ(check_profile_name(name, profiles), taken);
    name = "Notes";
    EXPECT_EQ(check_profile_name(name, profiles), taken);
    // Capitals sort before small letters, and the stray files are listed with the folders,
    // save.dat among them under its own name as well as for Player1.
    EXPECT_EQ(list_profiles(profiles),
              (std::vector<std::string>{"Player1", "Zed", "alice", "notes", "save.dat"}));
    EXPECT_TRUE(list_profiles(tmp / "missing").empty());
}

TEST(ProfileSave, OnlyAProfileWithItsSaveDatHasOne) {
    test::TempFolder game;
    test::make_game_folder(game.path(), {{"Bob", test::game_save()}});
    // A folder alone takes the name but is not a save.
    fs::create_directories(game / "saves" / "Empty");
    EXPECT_TRUE(profile_has_save(game.path(), "Bob"));
    EXPECT_FALSE(profile_has_save(game.path(), "Empty"));
    EXPECT_FALSE(profile_has_save(game.path(), "Nobody"));
}

// The port's layout, as its own files have it: the save of the profile Bob is saves\Bob\save.dat.
TEST(ProfileSave, IsTheSaveDatInTheFolderOfTheProfilesName) {
    const fs::path profiles = fs::path("game") / "saves";
    EXPECT_EQ(profile_save_file(profiles, "Bob"), profiles / "Bob" / "save.dat");
    EXPECT_EQ(profile_save_file(profiles, "Player 2"), profiles / "Player 2" / "save.dat");
}

TEST(MakeProfile, WritesTheSaveAsItIs) {
    test::TempFolder tmp;
    const fs::path profiles = tmp / "game" / "saves";  // does not exist yet
    // Success must leave the error text alone, so a value is put in beforehand that would show a
    // change.
    std::string error = "untouched";
    const Found save = ready_save(1041292800);
    ASSERT_TRUE(make_profile(profiles, "Bob", save, error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(test::read_file(profiles / "Bob" / "save.dat"), save.data);
    // The file carries the save's own time, the start of 2002-12-31 UTC, not the time of writing.
    EXPECT_EQ(os::last_write_time(profiles / "Bob" / "save.dat"), 1041292800);
}

TEST(MakeProfile, ASaveWithoutATimeGetsTheTimeOfWriting) {
    test::TempFolder tmp;
    std::string error;
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    ASSERT_TRUE(make_profile(tmp.path(), "Bob", ready_save(0), error));
    // The two seconds allow for file systems that keep times coarsely and round them down.
    EXPECT_GE(os::last_write_time(tmp / "Bob" / "save.dat"), before - 2);
}

// The old bytes must survive the refusal, since they may be the only copy of a player's save.
TEST(MakeProfile, NeverWritesToAnExistingProfile) {
    test::TempFolder tmp;
    fs::create_directories(tmp / "Bob");
    test::write_text(tmp / "Bob" / "save.dat", "old");
    std::string error;
    EXPECT_FALSE(make_profile(tmp.path(), "Bob", ready_save(), error));
    EXPECT_EQ(error, "there is a profile of that name");
    EXPECT_EQ(test::read_file(tmp / "Bob" / "save.dat"), test::text_bytes("old"));
}

// Each scene puts a file where a folder is needed, and the message must name the full path of the
// profile's folder followed by the system's text for that error.
TEST(MakeProfile, AFolderThatCannotBeMadeIsNamedWithTheSystemsOwnWords) {
    // The system's error for each scene: Windows' own (FormatMessageW's text for the Win32
    // error), not the C runtime's "No such file or directory".
#ifdef _WIN32
    constexpr int path_not_found = 3;    // ERROR_PATH_NOT_FOUND
    constexpr int already_exists = 183;  // ERROR_ALREADY_EXISTS
#else
    // On POSIX systems a path that leads through a file gives ENOTDIR, not ENOENT.
    constexpr int path_not_found = ENOTDIR;
    constexpr int already_exists = EEXIST;
#endif
    struct Case {
        const char* scene;
        bool profiles_folder_is_a_file;  // else a file has the profile's name
        int code;
    };
    const Case cases[] = {
        {"the profiles folder is a file", true, path_not_found},
        {"a file has the profile's name", false, already_exists},
    };
    for (const Case& c : cases) {
        test::TempFolder tmp;
        if (c.profiles_folder_is_a_file) {
            // The parent is a file here, so the folder Bob below it cannot be made.
            test::write_text(tmp / "saves", "a file where the profiles folder should be");
        } else {
            fs::create_directories(tmp / "saves");
            test::write_text(tmp / "saves" / "Bob", "a file where the profile should be");
        }
        std::string error;
        EXPECT_FALSE(make_profile(tmp / "saves", "Bob", ready_save(), error)) << c.scene;
        EXPECT_EQ(error, "the folder " + utf8_from_path(tmp / "saves" / "Bob") +
                             " cannot be made: " + os::system_message(c.code))
            << c.scene;
        EXPECT_EQ(error.find("No such file"), std::string::npos) << error;
        EXPECT_NE(error.back(), '.') << error;  // the front end ends the sentence
        EXPECT_NE(error.back(), '\n') << error;
    }
    // The system had words for it: not the stand-in for an error it has no text for.
    EXPECT_NE(os::system_message(already_exists).rfind("system error", 0), 0u);
    // Windows ends its message texts with CR LF; a carriage return left in would break the
    // sentence it is put into.
    EXPECT_EQ(os::system_message(already_exists).find('\r'), std::string::npos);
}

TEST(MakeProfile, AFailedWriteLeavesNothingBehind) {
    // The three steps fail at different depths: before there is a file, with the file partly
    // written, and after its bytes were handed over.
    for (const os::Step step : {os::Step::create, os::Step::write, os::Step::close}) {
        test::TempFolder tmp;
        os::fail_step(step);
        std::string error;
        EXPECT_FALSE(make_profile(tmp.path(), "Bob", ready_save(), error));
        // The fault is cleared before the checks, so that it cannot reach later file work or the
        // next round.
        os::clear_faults();
        EXPECT_EQ(error, "the save could not be written in " + utf8_from_path(tmp / "Bob"));
        // The folder must go as well as the file: left behind, it would make the name count as
        // taken at the next try.
        EXPECT_FALSE(fs::exists(tmp / "Bob")) << static_cast<int>(step);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
