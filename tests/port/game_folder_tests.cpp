/*
 * Checks how a game folder is recognised and where it is looked for. A folder counts when data
 * holds both index.txt and SLUS_291.74 as files. The search takes the program's folder first, then
 * the folder on record, then two named folders beside the program, and gives an empty path when
 * none passes.
 */
#include "port/game_folder.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(GameFolder, NeedsBothMarkerFiles) {
    test::TempFolder tmp;
    const fs::path game = tmp / "game";
    // The folder does not exist yet, and that is a plain no.
    EXPECT_FALSE(is_game_folder(game));
    fs::create_directories(game / "data");
    test::write_text(game / "data" / "index.txt", "x");
    EXPECT_FALSE(is_game_folder(game));  // no data\SLUS_291.74
    fs::create_directories(game / "data" / "SLUS_291.74");
    EXPECT_FALSE(is_game_folder(game));  // a folder of that name is no file
    fs::remove(game / "data" / "SLUS_291.74");
    test::write_text(game / "data" / "SLUS_291.74", "x");
    EXPECT_TRUE(is_game_folder(game));
    fs::remove(game / "data" / "index.txt");
    EXPECT_FALSE(is_game_folder(game));
}

// The folders are made from the last in rank to the first, so each new one must win over those
// already there.
TEST(GameFolder, SearchOrder) {
    test::TempFolder tmp;
    const fs::path program = tmp / "program";
    const fs::path installed = tmp / "installed";
    fs::create_directories(program);

    EXPECT_EQ(find_game_folder_from(program, std::nullopt), fs::path());
    EXPECT_EQ(find_game_folder_from(program, installed), fs::path());  // not a game folder yet

    test::make_game_folder(program / "rvxnr2port");
    EXPECT_EQ(find_game_folder_from(program, std::nullopt), program / "rvxnr2port");
    test::make_game_folder(program / "Roadvex Nightrun 2");
    EXPECT_EQ(find_game_folder_from(program, std::nullopt), program / "Roadvex Nightrun 2");
    // A registry record that fails the test is passed over.
    EXPECT_EQ(find_game_folder_from(program, installed), program / "Roadvex Nightrun 2");
    test::make_game_folder(installed);
    EXPECT_EQ(find_game_folder_from(program, installed), installed);
    test::make_game_folder(program);
    EXPECT_EQ(find_game_folder_from(program, installed), program);
}

TEST(GameFolder, AnUnknownProgramFolderIsNotTheCurrentDirectory) {
    test::TempFolder tmp;
    const fs::path before = fs::current_path();
    test::make_game_folder(tmp.path());
    // With an empty program folder, a relative "data" would be found here, as the current
    // directory is a real game folder.
    fs::current_path(tmp.path());
    const fs::path found = find_game_folder_from(fs::path(), std::nullopt);
    // The current directory belongs to the whole process, so it is put back before the check and
    // before tmp ends.
    fs::current_path(before);
    EXPECT_EQ(found, fs::path());
}

TEST(GameFolder, ProgramFolderHoldsTheRunningTests) {
    const fs::path folder = program_folder();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(folder / "CTestTestfile.cmake") || fs::exists(folder / "tests"))
        << folder.string();
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
