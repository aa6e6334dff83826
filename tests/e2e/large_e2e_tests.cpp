// Large and odd inputs, as the user's program meets them.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "card/card_format.h"
#include "card/card_reader.h"
#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
namespace cf = card_format;

// Runs the program as a process on sources that are very large, very many or damaged, then checks
// its report and the card it wrote. The fixture gives each test a temporary folder of its own,
// with a game folder in it whose one profile, Bob, holds game_save(4). A test writes its source
// there, runs --list or --export on it, and either searches the output or compares it with the
// whole report that looked_at or not_ready spells out.
class LargeE2e : public ::testing::Test {
  protected:
    void SetUp() override { test::make_game_folder(game, {{"Bob", test::game_save(4)}}); }
    Outcome list(const fs::path& source) {
        return run({"--list", "--game", arg(game), arg(source)});
    }
    // The complete report for a source that gives no save. It is compared as one string, so a
    // blank line too many or an extra entry fails the test.
    std::string looked_at(const fs::path& source, const std::string& reason) {
        return "Game: " + arg(game) + "\n\n\n  Also looked at:\n    - " + arg(source) + ": " +
               reason + "\n\n  No save to import.\n";
    }
    // The complete report when the one save found is unusable. The title is fixed, so it fits only
    // a card whose save folder is BASLUS-29174NR2.
    std::string not_ready(const fs::path& source, const std::string& reason) {
        return "Game: " + arg(game) + "\n\n\n  Found but cannot be imported:\n    - USA save " +
               "(BASLUS-29174NR2) from card " + arg(source) + ": " + reason +
               "\n\n  No save to import.\n";
    }

    // Stays declared before game: members are initialised in order of declaration, and game's
    // initialiser reads tmp.
    test::TempFolder tmp;
    fs::path game = tmp / "game";
};

TEST_F(LargeE2e, SixteenAndSixtyFourMegabyteCardsAreReadAndWritten) {
    // At 1024 bytes a cluster these are 16777216 and 67108864 bytes of data.
    for (const std::uint32_t clusters : {16384u, 65536u}) {
        for (const bool ecc : {false, true}) {
            const fs::path card =
                tmp / ("big" + std::to_string(clusters) + (ecc ? "e" : "") + ".ps2");
            test::CardBuilder builder(test::layout_for(clusters));
            builder.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 9)}}, 0);
            test::write_file(card, builder.image(ecc));
            const Outcome exported =
                run({"--game", arg(game), "--export", "Bob", "--to", arg(card)});
            EXPECT_EQ(exported.exit_code, 0) << exported.out;
            const Bytes image = test::read_file(card);
            // The ecc form takes 32 bytes more for each cluster: 16384 * 1056 = 17301504.
            EXPECT_EQ(image.size(), std::size_t{clusters} * (ecc ? 1056 : 1024));
            const Outcome listed = list(card);
            EXPECT_NE(listed.out.find("   1. USA save (BASLUS-29174NR2)"), std::string::npos)
                << listed.out;
            // Bob's bytes must come back unchanged, and as the first folder read, though another
            // game's folder was put on the card before the export.
            EXPECT_EQ(read_card(image).at(0).files.at(0).data, test::game_save(4));
        }
    }
}

TEST_F(LargeE2e, AFolderCardWithAThousandSavesListsThemAll) {
    const fs::path cards = tmp / "memcards";
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        // Gives 1000 distinct names, BASLUS-20000NR2 to BASLUS-20999NR2.
        std::snprintf(name, sizeof name, "BASLUS-%05dNR2", 20000 + i);
        fs::create_directories(cards / name);
        test::write_file(cards / name / name, test::game_save(static_cast<std::uint32_t>(i)));
    }
    const Outcome o = list(cards);
    EXPECT_EQ(o.exit_code, 0);
    std::size_t at = 0;
    for (int n = 1; n <= 1000; ++n) {
        char number[16];
        // The width of two is a minimum: 1 gives three spaces and "1. ", 1000 gives two spaces and
        // "1000. ".
        std::snprintf(number, sizeof number, "  %2d. ", n);
        const std::size_t next = o.out.find(number, at);
        ASSERT_NE(next, std::string::npos) << "no save number " << n;
        // The next search starts past this match, so the numbers must also come in rising order.
        at = next + 1;
    }
    EXPECT_EQ(o.out.find("1001. "), std::string::npos);
    EXPECT_EQ(o.out.find("cannot be imported"), std::string::npos);
}

TEST_F(LargeE2e, AFileOverTheLimitIsNotRead) {
    const fs::path huge = tmp / "huge.ps2";
    test::write_file(huge, {});
    fs::resize_file(huge, std::uintmax_t{300} << 20);  // sparse: nothing is written to the disk
    const Outcome o = list(huge);
    EXPECT_EQ(o.exit_code, 0);
    // Said to be what it is, with its size: no card comes near it.
    EXPECT_EQ(o.out, looked_at(huge, "larger than any memory card (314572800 bytes)"));
}

TEST_F(LargeE2e, CardsThatClaimTooMuch) {
    test::CardBuilder builder;
    const auto placed =
        builder.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save()}}, 0);
    // Damage to the card's own directory fails the card; a save whose chain is damaged is
    // listed as not ready.
    struct Case {
        const char* name;
        std::function<void(test::CardBuilder&)> damage;
        const char* reason;
        bool whole_card;
    };
    const Case cases[] = {
        {"loop.ps2",
         [&](test::CardBuilder& c) {
             // A save of 70880 bytes takes 70 clusters, so +69 is its last one; its table entry
             // now leads back to the first. The length raised below makes the reader follow the
             // chain that far.
             c.set_fat(placed.file_clusters[0] + 69, cf::fat_in_use | placed.file_clusters[0]);
             put_u32(c.data(), c.entry_offset(placed.dir_cluster, 2) + cf::entry::length,
                     0x4000000);
         },
         "its clusters run in a loop: the card is damaged", false},
        {"root.ps2",
         [](test::CardBuilder& c) {
             put_u32(c.data(), c.root_entry_offset(0) + cf::entry::length, 65536);
         },
         "the root directory's clusters end before it does: the card is damaged", true},
        {"root-over.ps2",
         [](test::CardBuilder& c) {
             // One entry more than the case above, and the answer changes: 65536 is still followed
             // along its clusters, 65537 is refused outright.
             put_u32(c.data(), c.root_entry_offset(0) + cf::entry::length, 65537);
         },
         "the card's root directory is damaged", true},
        {"file.ps2",
         [&](test::CardBuilder& c) {
             // The same length as in loop.ps2, but the chain is left whole, so it ends after 70
             // clusters.
             put_u32(c.data(), c.entry_offset(placed.dir_cluster, 2) + cf::entry::length,
                     0x4000000);
         },
         "its clusters end before its file does: the card is damaged", false},
        {"file-over.ps2",
         [&](test::CardBuilder& c) {
             put_u32(c.data(), c.entry_offset(placed.dir_cluster, 2) + cf::entry::length,
                     0x4000001);
         },
         "its clusters end before its file does: the card is damaged", false},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so no damage carries over to the next.
        test::CardBuilder damaged = builder;
        c.damage(damaged);
        test::write_file(tmp / c.name, damaged.image(true));
        const Outcome o = list(tmp / c.name);
        EXPECT_EQ(o.out, c.whole_card ? looked_at(tmp / c.name, c.reason)
                                      : not_ready(tmp / c.name, c.reason))
            << c.name;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
