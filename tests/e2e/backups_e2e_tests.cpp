// --backups and --restore as their user meets them: a card's earlier copies listed with their
// times, sizes and saves, and one of them put back with the card as it was kept as one more.
#include <gtest/gtest.h>

#include <optional>

#include "e2e/program_runner.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Midnight UTC on 2002-12-31; europe_time is 86400 seconds, exactly one day, later.
constexpr std::int64_t usa_time = 1041292800;
constexpr std::int64_t europe_time = 1041379200;

// The fixture's cards are all built with ECC, so they share one form and a copy can take the
// card's place; RefusalsChangeNothing calls card_with itself to get one without.
Bytes card_of(const std::vector<SaveFolder>& folders) {
    return test::card_with(folders, true);
}

// Puts one card and two copies of it in a fresh folder. The three contents differ (now has two
// saves, newest one, oldest none), so the bytes alone tell a test which of them ended up under
// which name.
class BackupsE2e : public ::testing::Test {
  protected:
    // The times are set by hand because the listing prints them. The .bak2 copy is 3600 seconds
    // later, so number and time agree on which copy is the newest.
    void SetUp() override {
        test::write_file(card, now);
        test::write_file(tmp / "Mcd001.ps2.bak", oldest);
        test::set_mtime(tmp / "Mcd001.ps2.bak", 1700000000);
        test::write_file(tmp / "Mcd001.ps2.bak2", newest);
        test::set_mtime(tmp / "Mcd001.ps2.bak2", 1700003600);
    }
    std::string kb(const Bytes& b) const { return std::to_string(b.size() / 1024) + " KB"; }

    // Members are initialised in the order they are declared, so tmp must stay above card, whose
    // path is built from it.
    test::TempFolder tmp;
    fs::path card = tmp / "Mcd001.ps2";
    Bytes now =
        card_of({{"BASLUS-29174NR2", usa_time, {{"BASLUS-29174NR2", test::game_save(1)}}},
                 {"BESLES-58246NR2", europe_time, {{"BESLES-58246NR2", test::game_save(2)}}}});
    Bytes newest =
        card_of({{"BASLUS-29174NR2", usa_time, {{"BASLUS-29174NR2", test::game_save(3)}}}});
    Bytes oldest = card_of({});
};

TEST_F(BackupsE2e, ListsTheCopiesNewestFirstWithTheirSaves) {
    const Outcome o = run({"--backups", arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    // The total counts the two copies and not the card. It can be worked out from now.size()
    // because these cards have the same size however many saves they hold.
    EXPECT_EQ(
        o.out,
        test::lines({"Earlier copies of " + arg(card) + ", newest first:",
                     "  Mcd001.ps2.bak2, " + format_saved_time(1700003600) + ", " + kb(newest),
                     "      USA save (BASLUS-29174NR2), saved " + format_saved_time(usa_time),
                     "  Mcd001.ps2.bak, " + format_saved_time(1700000000) + ", " + kb(oldest),
                     "      no Nightrun 2 save in it", "",
                     "  2 copies, " + std::to_string(2 * (now.size() / 1024)) + " KB in all."}));
}

TEST_F(BackupsE2e, ACardWithoutCopiesSaysSo) {
    const fs::path other = tmp / "Mcd002.ps2";
    test::write_file(other, now);
    const Outcome o = run({"--backups", arg(other)});
    // Finding no copies ends with 1 although the card itself is good. The copies of Mcd001.ps2 lie
    // in the same folder, so this also shows that copies are matched by the card's name.
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out, arg(other) + " has no earlier copies.\n");
}

// The three restores build on one another, so their order matters. Each keeps the replaced card
// under the next number and leaves the copy it read in place: .bak3 receives now, .bak4 newest and
// .bak5 oldest.
TEST_F(BackupsE2e, RestoresTheNewestCopyAndThenTheNamedOne) {
    Outcome o = run({"--restore", arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out,
              "Put back Mcd001.ps2 from Mcd001.ps2.bak2; the card as it was is "
              "Mcd001.ps2.bak3.\n");
    EXPECT_EQ(test::read_file(card), newest);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak3"), now);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak2"), newest);

    // A bare name after --from is looked for beside the card, as the full path in the refusal for
    // .bak7 also shows.
    o = run({"--restore", arg(card), "--from", "Mcd001.ps2.bak"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out,
              "Put back Mcd001.ps2 from Mcd001.ps2.bak; the card as it was is "
              "Mcd001.ps2.bak4.\n");
    EXPECT_EQ(test::read_file(card), oldest);

    // By its whole path, and the card kept before the first restore comes back.
    o = run({"--restore", arg(card), "--from", arg(tmp / "Mcd001.ps2.bak3")});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(test::read_file(card), now);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak5"), oldest);
}

// A broken card is what a copy is put back for: cut short (head -c of a good card), all zeros,
// or gone, with its copies still beside its name. Each takes the newest copy, the broken card
// kept as one more (it was refused as "of another form", taken without a word, and "cannot
// read" while --backups listed the copy).
TEST_F(BackupsE2e, ABrokenOrMissingCardTakesItsNewestCopy) {
    // A page of 512 bytes takes 528 with its ECC, and 8650000 is no multiple of that, so the cut
    // falls inside a page.
    Bytes cut = now;
    cut.resize(8650000);
    struct Case {
        const char* what;
        // Empty means that no file is written at all, unlike the all-zero case, where a file of
        // full size is there.
        std::optional<Bytes> card;
        std::string kept;
    };
    const Case cases[] = {
        {"cut short", cut, "the card as it was is Mcd001.ps2.bak3"},
        {"all zeros", Bytes(now.size(), 0), "the card as it was is Mcd001.ps2.bak3"},
        {"missing", std::nullopt, "there was no card in its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs the same start. A .bak3 left by the case before would push the kept
        // card to another number, and the card just restored would still be there for the missing
        // case. Removing a file that does not exist is no error, so the first round passes too.
        fs::remove(tmp / "Mcd001.ps2.bak3");
        fs::remove(card);
        if (c.card) test::write_file(card, *c.card);
        const Outcome o = run({"--restore", arg(card)});
        EXPECT_EQ(o.exit_code, 0) << o.out;
        EXPECT_EQ(o.out, "Put back Mcd001.ps2 from Mcd001.ps2.bak2; " + c.kept + ".\n");
        EXPECT_EQ(test::read_file(card), newest);
        // With no card to keep, no .bak3 may appear.
        EXPECT_EQ(fs::exists(tmp / "Mcd001.ps2.bak3"), c.card.has_value());
        if (c.card) {
            EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak3"), *c.card);
        }
    }
}

TEST_F(BackupsE2e, RefusalsChangeNothing) {
    test::write_file(tmp / "small.bin", test::card_with({}, false));
    test::write_text(tmp / "notes.txt", "not a card");
    const fs::path bare = tmp / "Mcd002.ps2";
    test::write_file(bare, now);
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // In turn: a copy that does not exist, a card of another size and without ECC, a file that is
    // no card, a card with no copies, and the card given as its own source.
    const Case cases[] = {
        {{"--restore", arg(card), "--from", "Mcd001.ps2.bak7"},
         "Not restored: there is no copy " + arg(tmp / "Mcd001.ps2.bak7") + ".\n"},
        {{"--restore", arg(card), "--from", "small.bin"},
         "Not restored: small.bin is a card of another form (" +
             std::to_string(test::card_with({}, false).size() / 1024) +
             " KB without ECC; Mcd001.ps2 is " + kb(now) + " with ECC).\n"},
        {{"--restore", arg(card), "--from", "notes.txt"},
         "Not restored: notes.txt does not read as a card: not a PS2 memory card image.\n"},
        {{"--restore", arg(bare)}, "Not restored: Mcd002.ps2 has no earlier copies.\n"},
        {{"--restore", arg(card), "--from", arg(card)},
         "Not restored: Mcd001.ps2 holds exactly what Mcd001.ps2 holds (nothing was changed).\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.exit_code, 1) << c.out;
        EXPECT_EQ(o.out, c.out);
    }
    // Checked once after all the cases, since a change made by any of them would still show here.
    // A refused restore must not leave a kept copy behind either.
    EXPECT_EQ(test::read_file(card), now);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak3"));
    EXPECT_FALSE(fs::exists(tmp / "Mcd002.ps2.bak"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
