// The cards of one drive folder without a save of the game, said in one line.
#include "sources/card_folder_notes.h"

#include <gtest/gtest.h>

#include "actions/scan.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::vector<LookedAt>& looked_at) {
    std::vector<std::string> lines;
    for (const LookedAt& l : looked_at)
        lines.push_back(l.reason.empty() ? l.label : l.label + ": " + l.reason);
    return lines;
}

TEST(CardFolderNotes, TheEmptyCardsOfAFolderAreOneLine) {
    test::TempFolder tmp;
    const Bytes empty = test::CardBuilder().image();
    test::CardBuilder with_save;
    with_save.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, 0);
    std::vector<fs::path> sources;
    auto card = [&](const std::string& name, const Bytes& bytes) {
        sources.push_back(tmp / name);
        test::write_file(sources.back(), bytes);
    };
    // Card1: eight channels, the fifth a damaged card, the seventh with a save; Card2: one
    // empty channel alone; then a card named by the user, in no folder of a drive.
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "Card1-" + std::to_string(i) + ".mcd";
        card(name, i == 5 ? test::text_bytes("damaged") : i == 7 ? with_save.image() : empty);
    }
    card("Card2-1.mcd", empty);
    card("mine.ps2", empty);
    card("mine2.ps2", empty);
    DefaultSources defaults;
    defaults.sources = sources;
    defaults.card_folders = {{"SD", "MemoryCards/PS2/Card1", 0, 8},
                             {"SD", "MemoryCards/PS2/Card2", 8, 1}};
    const ScanResult result = scan_sources_noting_failure([&] { return defaults; }, {}, {});
    ASSERT_EQ(result.found.size(), 1u);
    EXPECT_EQ(lines_of(result.looked_at),
              (std::vector<std::string>{
                  "6 cards on SD (MemoryCards/PS2/Card1) hold no Nightrun 2 save",
                  utf8_from_path(tmp / "Card1-5.mcd") +
                      ": not a memory card or a save file this program knows",
                  "card " + utf8_from_path(tmp / "Card2-1.mcd") + ": no Nightrun 2 save in it",
                  "card " + utf8_from_path(tmp / "mine.ps2") + ": no Nightrun 2 save in it",
                  "card " + utf8_from_path(tmp / "mine2.ps2") + ": no Nightrun 2 save in it",
              }));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
