// Which found saves a profile of the port has already, byte for byte.
#include "actions/profile_saves.h"

#include <gtest/gtest.h>

#include "port/profiles.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

Found ready(const Bytes& data, const std::string& reason = "") {
    Found f;
    f.data = data;
    f.reason = reason;
    return f;
}

TEST(ProfileSaves, TheFirstProfileWithTheSameBytesHasTheSave) {
    test::TempFolder tmp;
    const fs::path game = tmp / "game";
    test::make_game_folder(
        game,
        {{"Zed", test::game_save(1)}, {"Bob", test::game_save(1)}, {"Kim", test::game_save(2)}});
    fs::create_directories(saves_folder(game) / "Empty");  // no save.dat
    Bytes one_byte_off = test::game_save(2);
    one_byte_off.back() ^= 1;

    const ProfileSaves profiles(game);
    EXPECT_EQ(profiles.holder(test::game_save(1)), "Bob");
    EXPECT_EQ(profiles.holder(test::game_save(2)), "Kim");
    EXPECT_EQ(profiles.holder(one_byte_off), "");
    EXPECT_EQ(profiles.holder(test::game_save(3)), "");
    EXPECT_EQ(ProfileSaves(tmp / "nowhere").holder(test::game_save(1)), "");

    std::vector<Found> found = {ready(test::game_save(2)), ready(one_byte_off),
                                ready(test::game_save(1), "a save of a pre-release version")};
    found[1].profile_has = "stale";
    mark_profile_saves(game, found);
    EXPECT_EQ(found[0].profile_has, "Kim");
    EXPECT_EQ(found[1].profile_has, "");
    EXPECT_EQ(found[2].profile_has, "");  // only a ready save is marked
}

// Saves that differ in one byte anywhere, in the bytes the lookup's key is made of or between
// them, are told apart; each is found as its own profile's.
TEST(ProfileSaves, SavesThatDifferInOneByteAnywhereAreToldApart) {
    test::TempFolder tmp;
    const fs::path game = tmp / "game";
    test::make_game_folder(game);
    const Bytes base = test::game_save(5);
    // In the first and last 64 bytes, on a word of the key between them and off it.
    const std::size_t offsets[] = {4,
                                   63,
                                   64,
                                   100,
                                   2112,
                                   2200,
                                   35000,
                                   70000,
                                   base.size() - 65,
                                   base.size() - 64,
                                   base.size() - 1};
    std::vector<Bytes> changed;
    for (std::size_t i = 0; i < std::size(offsets); ++i) {
        Bytes save = base;
        save[offsets[i]] ^= 0x40;
        test::make_profile_save(game, "P" + std::to_string(i), save);
        changed.push_back(save);
    }
    const ProfileSaves profiles(game);
    EXPECT_EQ(profiles.holder(base), "");
    for (std::size_t i = 0; i < changed.size(); ++i)
        EXPECT_EQ(profiles.holder(changed[i]), "P" + std::to_string(i)) << offsets[i];
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
