// The names devices give their cards: MemCard PRO2's name.txt beside a game's cards, and an
// SD2PSX-style device's channel names in its folder's CardX.ini.
#include "sources/channel_names.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Each case lays out a card and its neighbouring files on disk, then asks for the name by the
// card's path alone. An empty result means that no name was found.
TEST(ChannelNames, AreTakenFromTheDevicesFiles) {
    struct Case {
        const char* what;
        const char* card;
        const char* name_txt;  // nullptr: none
        const char* ini;       // the folder's own CardX.ini; nullptr: none
        const char* name;
    };
    // The number after the card's last dash picks the key, and only under [ChannelName]: Card1-3
    // skips the 3 in [Settings] and gets "Kim's" with its blanks trimmed. Blank lines at the start
    // of name.txt are passed over. In the long name 63 digits come before a two-byte character,
    // bytes 64 and 65, so a cut after byte 64 would split it; the name ends at 63.
    const Case cases[] = {
        {"nothing beside the card", "Card1/Card1-1.mcd", nullptr, nullptr, ""},
        {"name.txt's first line", "SLUS-29174/SLUS-29174-2.mc2", "\r\n  Roadvex: Nightrun 2 \r\nx",
         nullptr, "Roadvex: Nightrun 2"},
        {"an empty name.txt", "SLUS-29174/SLUS-29174-2.mc2", "\n\n", nullptr, ""},
        {"the channel's name", "Card1/Card1-3.mcd", nullptr,
         "[Settings]\n3=not this\n[ChannelName]\n1=One\n3 = Kim's \n", "Kim's"},
        {"another channel named only", "Card1/Card1-2.mcd", nullptr, "[ChannelName]\n1=One\n", ""},
        {"a channel's name before the folder's", "Card1/Card1-1.mcd", "Folder",
         "[ChannelName]\n1=One\n", "One"},
        {"a card of no channel", "Card1/loose.mcd", nullptr, "[ChannelName]\n1=One\n", ""},
        {"control characters shown as blanks", "G/G-1.mc2", "a\tb", nullptr, "a b"},
        {"a long name cut between characters", "G/G-1.mc2",
         "123456789012345678901234567890123456789012345678901234567890123\xC3\xA9xyz", nullptr,
         "123456789012345678901234567890123456789012345678901234567890123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no name.txt or ini of an earlier one is found.
        test::TempFolder drive;
        const fs::path card = drive / c.card;
        fs::create_directories(card.parent_path());
        test::write_text(card, "x");
        if (c.name_txt != nullptr) test::write_text(card.parent_path() / "name.txt", c.name_txt);
        if (c.ini != nullptr) {
            const fs::path folder = card.parent_path();
            // The ini takes its folder's name: Card1/Card1-3.mcd is served by Card1/Card1.ini.
            test::write_text(folder / (folder.filename().string() + ".ini"), c.ini);
        }
        EXPECT_EQ(channel_name(card), c.name);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
