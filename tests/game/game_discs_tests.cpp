#include "game/game_discs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/game_folder_name.h"
#include "sources/recognise_saves.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

// Each disc's save folder is named from its own serial: 'B', the disc letter, the serial and
// the released game's tag, so recognition titles an exported save with that disc's region.
TEST(GameDiscs, FolderCarriesTheDiscsSerialAndRegion) {
    std::set<std::string> keys, folders;
    for (const GameDisc& disc : game_discs()) {
        const std::string folder = disc.folder;
        EXPECT_TRUE(is_game_folder_name(folder)) << folder;
        EXPECT_EQ(folder.substr(folder_serial_at, folder_serial_len), disc.serial) << folder;
        EXPECT_EQ(folder.substr(folder_tag_at), released_tag) << folder;
        EXPECT_EQ(region_of(folder), disc.region) << folder;
        EXPECT_NE(std::string(disc.label).find(disc.serial), std::string::npos) << disc.label;
        keys.insert(disc.key);
        folders.insert(folder);
    }
    EXPECT_EQ(keys.size(), game_discs().size());
    EXPECT_EQ(folders.size(), game_discs().size());
}

TEST(GameDiscs, AreFoundByTheirExactKeyAndNamedInTheirOrder) {
    std::string keys;
    std::string labels;
    for (const GameDisc& disc : game_discs()) {
        EXPECT_EQ(find_disc(disc.key), &disc);
        keys += std::string(keys.empty() ? "" : "|") + disc.key;
        labels += std::string(labels.empty() ? "" : ", ") + disc.label;
    }
    EXPECT_EQ(find_disc("USA"), nullptr);  // the word is matched exactly
    EXPECT_EQ(find_disc(""), nullptr);
    EXPECT_EQ(disc_keys("|", "|"), keys);
    EXPECT_EQ(disc_keys(", ", " or "), "usa, europe, asia or korea");
    EXPECT_EQ(disc_labels(", ", ", "), labels);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
