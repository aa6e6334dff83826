// A real card damaged as players' cards are, run through the program as its user runs it: PCSX2's
// card with another program's folder and another game's save, onto which the program exported a
// USA and a European save. Each damage is told in the same words by the listing, the export and
// the delete; a change is refused only where it would touch the damage, and done beside it with
// the damage named; a card put back as it was reads as before.
#include <gtest/gtest.h>

#include "card/card_format.h"
#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/card_files.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
namespace cf = card_format;

// Where the two exports put the saves on PCSX2's card (the folders after the card's own two).
constexpr std::uint32_t usa_main = 60;      // BASLUS-29174NR2's main file: clusters 60 to 129
constexpr std::uint32_t usa_folder = 133;   // its directory
constexpr std::uint32_t europe_main = 137;  // BESLES-58246NR2's main file

class RealCardDamageE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::have_fixtures()) GTEST_SKIP() << "the shared fixtures are not there";
        test::make_game_folder(game, {{"P1", test::game_save(1), 1041292800},
                                      {"P2", test::game_save(2), 1041292800},
                                      {"P3", test::game_save(3), 1041292800}});
        test::write_file(card, test::read_file(test::fixture("real/mc01.ps2")));
        for (const char* profile_disc : {"P1 usa", "P2 europe"}) {
            const std::string s = profile_disc;
            const Outcome o =
                ferry({"--export", s.substr(0, 2), "--to", arg(card), "--disc", s.substr(3)});
            ASSERT_EQ(o.exit_code, 0) << o.out;
        }
        for (const char* bak : {"Mcd001.ps2.bak", "Mcd001.ps2.bak2"})
            fs::remove(tmp / bak);
        base = test::read_file(card);
    }
    Outcome ferry(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        return run(args);
    }
    // The base card damaged by `damage` on its pages' data (each changed page with a fresh ECC,
    // as a tool that writes the card would leave it), written as the card.
    Bytes damaged(const std::function<void(test::CardBuilder&)>& damage) {
        test::CardBuilder pages = test::pages_of(base);
        damage(pages);
        Bytes image = test::with_pages(base, pages);
        test::write_file(card, image);
        return image;
    }
    std::string listing(const std::string& body) { return "Game: " + arg(game) + "\n\n" + body; }
    std::string exported_asia() {
        return "Exported the profile P3 for Asia (SLPM-69023) to " + arg(card) +
               "; the card's copy as it was is Mcd001.ps2.bak.";
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path card = tmp / "Mcd001.ps2";
    Bytes base;
};

// The root's second cluster led into the USA save's first (FAT entry 1 set to cluster 60): the
// root read its entries from the save's bytes and an export wrote its folder's entry there, so
// the USA save was lost. Now the card is damage of its root, in every front end's words; and
// with the one FAT word put back, both saves are there byte for byte.
TEST_F(RealCardDamageE2e, ARootRunningIntoASaveChangesNothing) {
    const Bytes image =
        damaged([](test::CardBuilder& c) { c.set_fat(1, cf::fat_in_use | usa_main); });
    const std::string reason =
        "the root directory's clusters run on past its end: the card is damaged";
    EXPECT_EQ(ferry({"--list", arg(card)}).out,
              listing("\n  Also looked at:\n    - " + arg(card) + ": " + reason +
                      "\n\n  No save to import.\n"));
    const Outcome exported = ferry({"--export", "P3", "--to", arg(card), "--disc", "asia"});
    EXPECT_EQ(exported.exit_code, 1);
    EXPECT_EQ(exported.out, "Not exported: " + reason + ".\n");
    const Outcome deleted = ferry({"--delete", "BESLES-58246NR2", "--from", arg(card)});
    EXPECT_EQ(deleted.out, "Not deleted: " + reason + ".\n");
    EXPECT_EQ(test::read_file(card), image);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));

    test::write_file(card, base);
    EXPECT_EQ(test::card_files(test::read_file(card)), test::card_files(base));
    const std::string listed = ferry({"--list", arg(card)}).out;
    EXPECT_NE(listed.find("the profile P1 has this save"), std::string::npos) << listed;
    EXPECT_NE(listed.find("the profile P2 has this save"), std::string::npos) << listed;
}

// The USA main file's entry points at the Europe main file's first cluster: both were listed
// ready and an import of the USA save gave the Europe bytes. Now neither is ready, each naming
// the other; an export for Asia is done beside them, naming them; neither can be deleted.
TEST_F(RealCardDamageE2e, TwoSavesOnOneChainAreNeitherReady) {
    damaged([](test::CardBuilder& c) {
        put_u32(c.data(), c.entry_offset(usa_folder, 2) + cf::entry::cluster, europe_main);
    });
    const std::string usa_reason =
        "its clusters are shared with BESLES-58246NR2/BESLES-58246NR2: the card is damaged";
    const std::string europe_reason =
        "its clusters are shared with BASLUS-29174NR2/BASLUS-29174NR2: the card is damaged";
    EXPECT_EQ(
        ferry({"--list", arg(card)}).out,
        listing("\n  Found but cannot be imported:\n    - USA save (BASLUS-29174NR2) from card " +
                arg(card) + ": " + usa_reason + "\n    - Europe save (BESLES-58246NR2) from card " +
                arg(card) + ": " + europe_reason + "\n\n  No save to import.\n"));
    EXPECT_EQ(ferry({arg(card), "--import", "1", "--name", "Ann"}).exit_code, 1);
    EXPECT_FALSE(fs::exists(game / "saves" / "Ann"));
    const Outcome deleted = ferry({"--delete", "BASLUS-29174NR2", "--from", arg(card)});
    EXPECT_EQ(deleted.out, "Not deleted: " + usa_reason + ".\n");

    const Bytes before = test::read_file(card);
    const Outcome exported = ferry({"--export", "P3", "--to", arg(card), "--disc", "asia"});
    EXPECT_EQ(exported.exit_code, 0);
    EXPECT_EQ(exported.out,
              exported_asia() +
                  " BASLUS-29174NR2/BASLUS-29174NR2 and BESLES-58246NR2/BESLES-58246NR2 on this "
                  "card are damaged and were left as they were. 70 KB on this card are held by no "
                  "file and were left as they were.\n");
    EXPECT_EQ(test::card_files_but(test::read_file(card), "BISLPM-69023NR2"),
              test::card_files(before));
}

// Another game's two files cross-linked (FAT entry 5 sent into rez.ico): the game's saves are
// ready, an export and a delete are done (they were refused, naming no file), each naming the
// damaged files, which keep every byte.
TEST_F(RealCardDamageE2e, DamageInAnotherGamesFilesBlocksNothingAndIsNamed) {
    const Bytes image = damaged([](test::CardBuilder& c) { c.set_fat(5, cf::fat_in_use | 12); });
    const std::string listed = ferry({"--list", arg(card)}).out;
    EXPECT_NE(listed.find("   2. Europe save (BESLES-58246NR2)"), std::string::npos) << listed;
    const std::string left =
        " BEDATA-SYSTEM/icon.sys and BESCES-50501REZ/rez.ico on this card are damaged and were "
        "left as they were. 1 KB on this card is held by no file and was left as it was.";
    const Outcome exported = ferry({"--export", "P3", "--to", arg(card), "--disc", "asia"});
    EXPECT_EQ(exported.out, exported_asia() + left + "\n");
    const Outcome deleted = ferry({"--delete", "BESLES-58246NR2", "--from", arg(card)});
    EXPECT_EQ(deleted.out, "Deleted BESLES-58246NR2 from " + arg(card) +
                               "; the card's copy as it was is Mcd001.ps2.bak2." + left + "\n");
    // Every file but the Europe save, taken off, and the Asia save, written, as it was.
    auto now = test::card_files_but(test::read_file(card), "BESLES-58246NR2");
    for (auto it = now.begin(); it != now.end();)
        it = it->first.rfind("BISLPM-69023NR2/", 0) == 0 ? now.erase(it) : std::next(it);
    EXPECT_EQ(now, test::card_files_but(image, "BESLES-58246NR2"));
}

// Two flipped bits in one chunk of the FAT's page: the listing said the FAT is damaged, the delete
// that there was no such save there. Both say the card's reason now.
TEST_F(RealCardDamageE2e, AnUnreadableFatIsSaidSoByTheDeleteToo) {
    Bytes image = base;
    image.at(18 * 528 + 20) ^= 0x01;
    image.at(18 * 528 + 21) ^= 0x01;
    test::write_file(card, image);
    EXPECT_EQ(ferry({"--list", arg(card)}).out,
              listing("\n  Also looked at:\n    - " + arg(card) +
                      ": the card's FAT is damaged\n\n  No save to import.\n"));
    EXPECT_EQ(ferry({"--delete", "BESLES-58246NR2", "--from", arg(card)}).out,
              "Not deleted: the card's FAT is damaged.\n");
    EXPECT_EQ(ferry({"--export", "P3", "--to", arg(card), "--disc", "asia"}).out,
              "Not exported: the card's FAT is damaged.\n");
    EXPECT_EQ(test::read_file(card), image);
}

// One flipped bit in the superblock's indirect FAT list, its spare area as it was: the card was
// "cut short" to every command. Its ECC sets it right: listed and changed as the card without it.
TEST_F(RealCardDamageE2e, TheSuperblockIsReadThroughItsEcc) {
    const std::string clean = ferry({"--list", arg(card)}).out;
    Bytes image = base;
    image.at(cf::sb_ifc_list) ^= 0x01;
    test::write_file(card, image);
    EXPECT_EQ(ferry({"--list", arg(card)}).out, clean);
    const Outcome exported = ferry({"--export", "P3", "--to", arg(card), "--disc", "asia"});
    EXPECT_EQ(exported.out, exported_asia() + "\n");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
