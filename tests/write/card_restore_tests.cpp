#include "write/card_restore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "card/card_reader.h"
#include "os/faults.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "write/card_copies.h"
#include "write/card_transaction.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

Bytes card_with(std::uint32_t seed, bool ecc = true) {
    test::CardBuilder card(test::layout_for(1024));
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(seed)}}, 1000000000);
    return card.image(ecc);
}

class CardRestore : public ::testing::Test {
  protected:
    void SetUp() override { test::write_file(card, now); }
    bool restore(const fs::path& copy) { return restore_card(card, copy, note, error); }

    test::TempFolder tmp;
    fs::path card = tmp / "Mcd001.ps2";
    Bytes now = card_with(1);
    std::string note;
    std::string error;
};

TEST_F(CardRestore, PutsTheCopyBackAndKeepsTheCardAsItWasAsOneMoreCopy) {
    const Bytes earlier = card_with(2);
    test::write_file(tmp / "Mcd001.ps2.bak", earlier);
    ASSERT_TRUE(restore(tmp / "Mcd001.ps2.bak")) << error;
    EXPECT_EQ(note, "the card as it was is Mcd001.ps2.bak2");
    EXPECT_EQ(test::read_file(card), earlier);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak"), earlier);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak2"), now);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.cardferry-unfinished"));
    // And the restore itself can be undone.
    ASSERT_TRUE(restore(tmp / "Mcd001.ps2.bak2")) << error;
    EXPECT_EQ(note, "the card as it was is Mcd001.ps2.bak3");
    EXPECT_EQ(test::read_file(card), now);
}

TEST_F(CardRestore, ADamagedCardTakesACopyOfItsSize) {
    const Bytes earlier = card_with(2);
    test::write_file(card, Bytes(now.size(), 0xFF));  // its superblock is gone
    test::write_file(tmp / "Mcd001.ps2.bak", earlier);
    ASSERT_TRUE(restore(tmp / "Mcd001.ps2.bak")) << error;
    EXPECT_EQ(test::read_file(card), earlier);
}

TEST_F(CardRestore, RefusalsChangeNothing) {
    Bytes damaged = card_with(2);
    damaged.resize(damaged.size() / 2);
    struct Case {
        const char* name;
        Bytes copy;
        std::string error;
    };
    const std::size_t kb = now.size() / 1024;
    const std::size_t plain_kb = card_with(2, false).size() / 1024;
    const Case cases[] = {
        {"Mcd001.ps2.bak", card_with(2, false),
         "Mcd001.ps2.bak is a card of another form (" + std::to_string(plain_kb) +
             " KB without ECC; Mcd001.ps2 is " + std::to_string(kb) + " KB with ECC)"},
        {"Mcd001.ps2.bak2", test::text_bytes("not a card"),
         "Mcd001.ps2.bak2 does not read as a card: not a PS2 memory card image"},
        {"Mcd001.ps2.bak3", damaged, "Mcd001.ps2.bak3 does not read as a card: "},
        {"Mcd001.ps2.bak4", now,
         "Mcd001.ps2 holds exactly what Mcd001.ps2.bak4 holds (nothing was changed)"},
    };
    for (const Case& c : cases) {
        test::write_file(tmp / c.name, c.copy);
        EXPECT_FALSE(restore(tmp / c.name)) << c.name;
        EXPECT_EQ(error.compare(0, c.error.size(), c.error), 0) << error;
        EXPECT_EQ(test::read_file(card), now);
        EXPECT_EQ(test::read_file(tmp / c.name), c.copy);
    }
    EXPECT_EQ(card_copies(card).size(), 4u);  // none made
    EXPECT_FALSE(restore(tmp / "Mcd001.ps2.bak9"));
    EXPECT_EQ(error, "cannot read " + utf8_from_path(tmp / "Mcd001.ps2.bak9"));
    // The card as its own copy: as the console says it, it holds exactly what it holds.
    EXPECT_FALSE(restore(card));
    EXPECT_EQ(error, "Mcd001.ps2 holds exactly what Mcd001.ps2 holds (nothing was changed)");
}

TEST_F(CardRestore, AReadOnlyCardIsRefusedFirst) {
    test::write_file(tmp / "Mcd001.ps2.bak", card_with(2));
    fs::permissions(card, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(restore(tmp / "Mcd001.ps2.bak"));
    EXPECT_EQ(error, "Mcd001.ps2 is read-only (nothing was changed)");
    fs::permissions(card, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(test::read_file(card), now);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak2"));
}

// A broken card is what a copy is put back for: one cut short, one of zeros, one of another
// form that no longer reads, and none at all each take a sound copy, the broken one kept as one
// more copy first, so that the restore itself can be undone. A copy that is no sound card is
// put back over none of them.
TEST_F(CardRestore, ASoundCopyMendsABrokenOrMissingCard) {
    const Bytes earlier = card_with(2);
    Bytes cut = now;
    cut.resize(now.size() - 752);
    Bytes plain_broken = card_with(3, false);
    plain_broken.resize(plain_broken.size() / 2);
    struct Case {
        const char* what;
        std::optional<Bytes> card;  // none: no card at all
    };
    const Case cases[] = {
        {"cut short", cut},
        {"all zeros", Bytes(now.size(), 0)},
        {"of another form and cut short", plain_broken},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const fs::path broken = folder / "Mcd001.ps2";
        if (c.card) test::write_file(broken, *c.card);
        test::write_file(folder / "Mcd001.ps2.bak", earlier);
        Bytes bad_copy = earlier;
        bad_copy.resize(earlier.size() - 100);
        test::write_file(folder / "Mcd001.ps2.bak2", bad_copy);
        test::set_mtime(folder / "Mcd001.ps2.bak2", 1000000000);

        EXPECT_FALSE(restore_card(broken, folder / "Mcd001.ps2.bak2", note, error));
        EXPECT_EQ(error, "Mcd001.ps2.bak2 does not read as a card: the card image is cut short");
        EXPECT_EQ(fs::exists(broken), c.card.has_value());
        EXPECT_FALSE(fs::exists(folder / "Mcd001.ps2.bak3"));

        ASSERT_TRUE(restore_card(broken, folder / "Mcd001.ps2.bak", note, error)) << error;
        EXPECT_EQ(test::read_file(broken), earlier);
        if (c.card) {
            EXPECT_EQ(note, "the card as it was is Mcd001.ps2.bak3");
            EXPECT_EQ(test::read_file(folder / "Mcd001.ps2.bak3"), *c.card);
        } else {
            EXPECT_EQ(note, "there was no card in its place");
            EXPECT_FALSE(fs::exists(folder / "Mcd001.ps2.bak3"));
        }
        EXPECT_EQ(test::read_file(folder / "Mcd001.ps2.bak"), earlier);
    }
}

// A restore planned and then carried out reads the card and the copy once; where the card
// changes while the user is asked, the restore keeps the card as it is then.
TEST_F(CardRestore, ReadsTheCardAndTheCopyOnceFromPlanToRestore) {
    const Bytes earlier = card_with(2);
    const fs::path copy = tmp / "Mcd001.ps2.bak";
    test::write_file(copy, earlier);
    const auto reads_of = [](const fs::path& file) {
        const std::vector<fs::path>& read = os::files_read();
        return std::count_if(read.begin(), read.end(), [&file](const fs::path& p) {
            std::error_code ec;
            return fs::equivalent(p, file, ec);
        });
    };
    os::count_reads();
    RestoreRead read = read_for_restore(card, copy);
    ASSERT_EQ(read.refusal, "");
    ASSERT_TRUE(restore_card(std::move(read), note, error)) << error;
    EXPECT_EQ(reads_of(card), 1);
    EXPECT_EQ(reads_of(copy), 1);
    EXPECT_EQ(test::read_file(card), earlier);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak2"), now);

    const Bytes theirs = card_with(3);
    read = read_for_restore(card, tmp / "Mcd001.ps2.bak2");
    ASSERT_EQ(read.refusal, "");
    test::write_file(card, theirs);  // another program writes the card meanwhile
    ASSERT_TRUE(restore_card(std::move(read), note, error)) << error;
    EXPECT_EQ(test::read_file(card), now);
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak3"), theirs);
    os::clear_faults();
}

// The last copy made is the newest though its number is lower: .bak2 taken away and made again
// in the same second as .bak3. Copies of one time to the nanosecond go by their numbers.
TEST(CardCopies, TheLastMadeIsTheNewestWithinOneSecond) {
    test::TempFolder tmp;
    const fs::path card = tmp / "card.ps2";
    test::write_text(card, "card");
    const std::pair<const char*, std::int64_t> made[] = {{"card.ps2.bak", 100},
                                                         {"card.ps2.bak3", 400},
                                                         {"card.ps2.bak2", 700},
                                                         {"card.ps2.bak4", 300},
                                                         {"card.ps2.bak5", 300}};
    for (const auto& [name, hundred_ns] : made) {
        test::write_text(tmp / name, name);
        test::set_mtime(tmp / name, 1700000000, hundred_ns * 100);
    }
    std::vector<unsigned> order;
    for (const CardCopy& c : card_copies(card)) {
        order.push_back(c.number);
        EXPECT_EQ(c.time, 1700000000);
    }
    EXPECT_EQ(order, (std::vector<unsigned>{2, 3, 5, 4, 1}));
}

TEST(CardCopies, NewestFirstByTimeAndByNumberWhereTimesAreEqual) {
    test::TempFolder tmp;
    const fs::path card = tmp / "card.ps2";
    test::write_text(card, "card");
    // .bak to .bak10, all of one time but .bak3, the newest, and .bak7, the oldest.
    for (unsigned n = 1; n <= 10; ++n) {
        const fs::path copy =
            tmp / (n == 1 ? std::string("card.ps2.bak") : "card.ps2.bak" + std::to_string(n));
        test::write_text(copy, std::string(n, 'x'));
        test::set_mtime(copy, n == 3 ? 1700000900 : n == 7 ? 1700000000 : 1700000500);
    }
    // Names that are no copy's.
    for (const char* other : {"card.ps2.bak0", "card.ps2.bak01", "card.ps2.bakx", "card.ps2.bak1",
                              "card.ps2.new", "card.ps2x.bak", "other.ps2.bak"})
        test::write_text(tmp / other, "other");
    fs::create_directory(tmp / "card.ps2.bak11");  // a folder is no copy either
    std::vector<unsigned> order;
    for (const CardCopy& c : card_copies(card)) {
        order.push_back(c.number);
        EXPECT_EQ(c.size, c.number) << c.number;
    }
    EXPECT_EQ(order, (std::vector<unsigned>{3, 10, 9, 8, 6, 5, 4, 2, 1, 7}));
    const std::vector<CardCopy> copies = card_copies(card);
    EXPECT_EQ(copies.front().path, tmp / "card.ps2.bak3");
    EXPECT_EQ(copies.front().time, 1700000900);
    EXPECT_EQ(copies.back().path, tmp / "card.ps2.bak7");
    EXPECT_TRUE(card_copies(tmp / "other.ps2x").empty());
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
