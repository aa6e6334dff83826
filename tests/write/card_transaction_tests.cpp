/*
 * Puts a change through change_card and change_card_image and checks both the result and what is
 * left behind when a step refuses or fails. A change is a callback on a CardWriter; the resulting
 * image then goes to a check callback, and only an accepted image leads to the backup, the
 * temporary file and the move over the card. A refusal comes back from change_card as false with a
 * text in error, while change_card_image works on bytes alone and throws Bad. The fixture writes a
 * fresh card into its own temporary folder before each test, so tests compare the file with the
 * kept original bytes.
 */
#include "write/card_transaction.h"

#include <gtest/gtest.h>

#include "card/card_reader.h"
#include "card/page_ecc.h"
#include "os/faults.h"
#include "os/os.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "write/write_and_replace.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The save data must stay the first file: tests compare files[0] with what they read back from the
// card.
const OutSave usa_save{"BASLUS-29174NR2",
                       1041292800,
                       {{"BASLUS-29174NR2", test::game_save(4)}, {"icon.sys", Bytes(964, 2)}}};

void add_usa(CardWriter& w) {
    w.add_folder(usa_save);
}
// Tests for emptiness first, because back() on an empty vector is undefined. It compares only the
// name of the last folder read, so tests that care about the contents compare the file data
// themselves.
bool has_usa(const Bytes& image) {
    const std::vector<SaveFolder> folders = read_card(image);
    return !folders.empty() && folders.back().name == usa_save.name;
}

class CardTransaction : public ::testing::Test {
  protected:
    // The image has ECC, so its pages are 528 bytes: 512 of data and 16 of spare area. The folder
    // put in here gives the removal test something to remove.
    void SetUp() override {
        test::CardBuilder builder;
        builder.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 9)}}, 1000000000);
        original = builder.image(true);
        test::write_file(card, original);
    }
    bool change(const CardChange& c, const CardCheck& v) {
        return change_card(card, c, v, note, error);
    }

    // Must be declared before card: members are initialised in declaration order, and card's path
    // is built from tmp.
    test::TempFolder tmp;
    fs::path card = tmp / "card.ps2";
    Bytes original;
    std::string note;
    std::string error;
};

TEST_F(CardTransaction, WritesTheChangeAndKeepsABackup) {
    // Asked before the change, while no backup exists, so the plain .bak name is still free.
    EXPECT_EQ(card_backup_path(card), tmp / "card.ps2.bak");
    ASSERT_TRUE(change(add_usa, has_usa)) << error;
    EXPECT_EQ(note, "the card's copy as it was is card.ps2.bak");
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak"), original);
    const Bytes now = test::read_file(card);
    EXPECT_EQ(now.size(), original.size());
    // The folder at index 0 is the new save although the fixture's folder was on the card first,
    // so an index into read_card's result is not the order in which folders were added.
    EXPECT_EQ(read_card(now).at(0).files.at(0).data, usa_save.files[0].data);
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "card.ps2")));
}

// The numbering goes from .bak straight to .bak2. The old file's content is compared too, since a
// backup written over it would lose an earlier state of the card.
TEST_F(CardTransaction, ABackupOfThatNameAlreadyThereStaysAsItIs) {
    test::write_text(tmp / "card.ps2.bak", "an older backup");
    ASSERT_TRUE(change(add_usa, has_usa)) << error;
    EXPECT_EQ(note, "the card's copy as it was is card.ps2.bak2");
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak"), test::text_bytes("an older backup"));
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak2"), original);
}

TEST_F(CardTransaction, FreshEccInExactlyTheWrittenPages) {
    // Mark the four bytes after the ECC in every spare area, so that a spare area the
    // transaction leaves alone can be told apart (a fresh one has zeros there).
    Bytes marked = original;
    for (std::size_t p = 0; p < marked.size() / 528; ++p) {
        // The ECC takes the first 12 of the 16 spare bytes. For page 1, which starts at 528, the
        // marks go to bytes 1052 to 1055.
        std::fill_n(marked.begin() + static_cast<std::ptrdiff_t>(p * 528 + 512 + 12), 4, 0xA5);
    }
    test::write_file(card, marked);
    ASSERT_TRUE(change(add_usa, has_usa)) << error;
    const Bytes now = test::read_file(card);
    ASSERT_EQ(now.size(), marked.size());
    std::size_t written = 0;
    for (std::size_t p = 0; p < now.size() / 528; ++p) {
        const auto page = now.begin() + static_cast<std::ptrdiff_t>(p * 528);
        const Bytes spare(page + 512, page + 528);
        const bool data_changed =
            !std::equal(page, page + 512, marked.begin() + static_cast<std::ptrdiff_t>(p * 528));
        // The marks make this true even for a page rewritten with the same data: its ECC would be
        // equal, but the four 0xA5 bytes would have become zeros.
        const bool spare_changed = !std::equal(
            page + 512, page + 528, marked.begin() + static_cast<std::ptrdiff_t>(p * 528 + 512));
        if (data_changed) {
            ASSERT_TRUE(spare_changed) << "page " << p << " was written without new ECC";
        }
        if (spare_changed) {
            ++written;
            // The whole spare area is compared, so the four bytes after the ECC have to be right
            // as well.
            ASSERT_EQ(spare, page_ecc(&*page, 512)) << "page " << p;
        }
    }
    // A cluster is two pages of 512 bytes, hence the factor 2. The upper bound catches a
    // transaction that renews the ECC of pages it had no need to write.
    EXPECT_GT(written, 70u * 2);  // the save's clusters at least
    EXPECT_LT(written, 200u);
}

TEST_F(CardTransaction, ACardWithoutEccGetsNoSpareArea) {
    test::CardBuilder builder;
    const Bytes plain = builder.image(false);
    test::write_file(card, plain);
    ASSERT_TRUE(change(add_usa, has_usa)) << error;
    const Bytes now = test::read_file(card);
    // A spare area would add 16 bytes for every 512, so an unchanged size already shows that none
    // was added; the superblock is then asked as well.
    EXPECT_EQ(now.size(), plain.size());
    CardReader reader(now);
    reader.parse_superblock();
    EXPECT_FALSE(reader.geometry().has_ecc());
    EXPECT_TRUE(has_usa(now));
}

// A change refuses by throwing Bad. change_card turns that into false and hands on the text
// unaltered, before there is a backup to name in note.
TEST_F(CardTransaction, ARefusedChangeChangesNothing) {
    EXPECT_FALSE(change([](CardWriter&) { throw Bad("the card is full"); }, has_usa));
    EXPECT_EQ(error, "the card is full");
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak"));
    EXPECT_EQ(note, "");
}

TEST_F(CardTransaction, AFailedTestChangesNothing) {
    // The change itself succeeds here and only the check says no. That no backup exists afterwards
    // shows the check runs before the first file is made.
    EXPECT_FALSE(change(add_usa, [](const Bytes&) { return false; }));
    EXPECT_EQ(error,
              "the card as written could not be read back as it should (nothing was changed)");
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak"));
}

TEST_F(CardTransaction, WhatIsNoCardIsRefused) {
    test::write_file(card, Bytes(8388608, 0));
    EXPECT_FALSE(change(add_usa, has_usa));
    EXPECT_EQ(error, "not a PS2 memory card image");
    EXPECT_EQ(test::read_file(card), Bytes(8388608, 0));
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak"));
}

// Marks a file read-only as its owner would: the read-only attribute on Windows, no write
// permission for anyone elsewhere.
void mark_read_only(const fs::path& file, bool read_only) {
    constexpr fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Only the write bits are touched. Taking the mark off gives write permission to owner, group
    // and others alike, whatever the mode was before.
    fs::permissions(file, write, read_only ? fs::perm_options::remove : fs::perm_options::add);
}

// Replacing a read-only card would put a new file, without the mark, in its place: it is
// refused before the card is read or copied, for a change that adds and one that removes,
// and for the card reached through a link as for the card itself.
TEST_F(CardTransaction, AReadOnlyCardIsRefusedBeforeAnythingIsDone) {
    mark_read_only(card, true);
    ASSERT_TRUE(os::is_read_only(card));
    EXPECT_EQ(card_change_refusal(card), "card.ps2 is read-only (nothing was changed)");
    const CardChange remove = [](CardWriter& w) { w.remove_folder("BESCES-50501REZ"); };
    // add_usa is wrapped in CardChange so that both list elements have one type; with a plain
    // function beside a CardChange the loop's list type could not be deduced.
    for (const CardChange& c : {CardChange(add_usa), remove}) {
        note.clear();
        // This check accepts any image, so the refusal can come only from the mark. has_usa would
        // turn down the removal for a reason of its own.
        EXPECT_FALSE(change(c, [](const Bytes&) { return true; }));
        EXPECT_EQ(error, "card.ps2 is read-only (nothing was changed)");
        EXPECT_EQ(note, "");
    }
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_TRUE(os::is_read_only(card));
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak"));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "card.ps2")));

    // The same change goes through once the mark is off, which ties the refusals above to the mark
    // alone.
    mark_read_only(card, false);
    EXPECT_EQ(card_change_refusal(card), "");
    ASSERT_TRUE(change(add_usa, has_usa)) << error;
}

#ifndef _WIN32
// Judged from the file's own mode, so that root, whom the system lets write anything, is
// refused too: only a card no one may write is read-only.
TEST_F(CardTransaction, ReadOnlyMeansNoWriteBitForAnyone) {
    struct Case {
        fs::perms mode;
        bool read_only;
    };
    using p = fs::perms;
    // One write bit is enough, whoever holds it: owner read with group write counts as writable
    // although the owner cannot write. A mode of none still gives an answer, since the mode is
    // looked up without opening the file.
    const Case cases[] = {
        {p::owner_read | p::group_read | p::others_read, true},
        {p::owner_read, true},
        {p::none, true},
        {p::owner_read | p::owner_write, false},
        {p::owner_read | p::group_write, false},
        {p::all, false},
    };
    for (const Case& c : cases) {
        fs::permissions(card, c.mode);
        EXPECT_EQ(os::is_read_only(card), c.read_only) << static_cast<int>(c.mode);
        EXPECT_EQ(card_change_refusal(card).empty(), !c.read_only) << static_cast<int>(c.mode);
    }
    fs::permissions(card, p::owner_read | p::owner_write);
}
#endif

TEST_F(CardTransaction, AMissingCardCannotBeRead) {
    EXPECT_FALSE(change_card(tmp / "none.ps2", add_usa, has_usa, note, error));
    EXPECT_EQ(error, "cannot read " + utf8_from_path(tmp / "none.ps2"));
}

// A card kept in a folder of its own and linked into the emulator's card folder.
class CardThroughALink : public CardTransaction {
  protected:
    // The link, or nothing where links cannot be made here (wine's CreateSymbolicLinkW
    // reports success and makes none).
    bool make_link(const fs::path& link, const fs::path& target) {
        // A missing error code is not enough proof, so the link is also looked at without
        // following it and then read through. The last test compares with original, so this has to
        // be called before the card is changed.
        std::error_code ec;
        fs::create_directories(link.parent_path());
        fs::create_symlink(target, link, ec);
        return !ec && fs::is_symlink(fs::symlink_status(link, ec)) &&
               test::read_file(link) == original;
    }
};

TEST_F(CardThroughALink, TheCardItNamesIsChangedAndTheLinkStays) {
    const fs::path link = tmp / "emulator" / "Mcd001.ps2";
    if (!make_link(link, card))
        GTEST_SKIP() << "no symbolic link can be made here (under wine create_symlink makes none)";
    // The expected folder goes through final_path too, because the temporary folder may itself be
    // reached through a link and the plain path would then differ.
    EXPECT_EQ(card_backup_path(link), os::final_path(card).parent_path() / "card.ps2.bak");
    ASSERT_TRUE(change_card(link, add_usa, has_usa, note, error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(has_usa(test::read_file(card)));
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak"), original);
    EXPECT_FALSE(fs::exists(tmp / "emulator" / "Mcd001.ps2.bak"));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "emulator" / "Mcd001.ps2")));
    // The backup lies beside the card, not beside the link: the note gives its whole path.
    EXPECT_EQ(note, "the card's copy as it was is " +
                        utf8_from_path(os::final_path(tmp / "card.ps2.bak")));
}

TEST_F(CardThroughALink, ALinkBesideItsCardGetsTheBackupNamedByItsName) {
    const fs::path link = tmp / "Mcd001.ps2";
    // The target is relative, and the system resolves it from the link's own folder, so it names
    // the card beside it.
    if (!make_link(link, "card.ps2"))
        GTEST_SKIP() << "no symbolic link can be made here (under wine create_symlink makes none)";
    ASSERT_TRUE(change_card(link, add_usa, has_usa, note, error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(has_usa(test::read_file(card)));
    EXPECT_EQ(note, "the card's copy as it was is card.ps2.bak");
    EXPECT_EQ(test::read_file(tmp / "card.ps2.bak"), original);
}

TEST_F(CardThroughALink, TheMarkOfTheCardItNamesCounts) {
    const fs::path link = tmp / "emulator" / "Mcd001.ps2";
    if (!make_link(link, card))
        GTEST_SKIP() << "no symbolic link can be made here (under wine create_symlink makes none)";
    mark_read_only(card, true);
    EXPECT_FALSE(change_card(link, add_usa, has_usa, note, error));
    // The message uses the name the caller gave, the link's, while the mark that counts is that of
    // the card behind it.
    EXPECT_EQ(error, "Mcd001.ps2 is read-only (nothing was changed)");
    EXPECT_EQ(test::read_file(card), original);
    EXPECT_FALSE(fs::exists(tmp / "card.ps2.bak"));
    mark_read_only(card, false);
}

TEST(CardImageChange, ChangesTheImageInMemoryWithFreshEcc) {
    const Bytes before = test::CardBuilder().image(true);
    const Bytes after = change_card_image(before, add_usa, has_usa);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(read_card(after).at(0).files.at(0).data, usa_save.files[0].data);
    std::size_t written = 0;
    for (std::size_t p = 0; p < after.size() / 528; ++p) {
        const std::uint8_t* page = after.data() + p * 528;
        // Whole pages are compared, spare area included, so a page with changed data and stale ECC
        // is not skipped and fails the comparison below.
        if (std::equal(page, page + 528, before.data() + p * 528)) continue;
        ++written;
        ASSERT_EQ(Bytes(page + 512, page + 528), page_ecc(page, 512)) << "page " << p;
    }
    EXPECT_GT(written, 70u * 2);
}

TEST(CardImageChange, ThrowsTheReasonOfEachRefusal) {
    const Bytes card = test::CardBuilder().image(true);
    struct Case {
        Bytes image;
        CardChange change;
        CardCheck verify;
        std::string message;
    };
    const Case cases[] = {
        {card, [](CardWriter&) { throw Bad("the card is full"); }, has_usa, "the card is full"},
        {card, add_usa, [](const Bytes&) { return false; },
         "the card as written could not be read back as it should (nothing was changed)"},
        {Bytes(8388608, 0), add_usa, has_usa, "not a PS2 memory card image"},
    };
    for (const Case& c : cases) {
        try {
            change_card_image(c.image, c.change, c.verify);
            // Reached only if nothing was thrown; without it a change that wrongly succeeds would
            // pass unnoticed.
            ADD_FAILURE() << "no refusal: " << c.message;
        } catch (const Bad& bad) {
            EXPECT_STREQ(bad.what(), c.message.c_str());
        }
    }
}

TEST_F(CardTransaction, EveryFailingStepLeavesTheCardAsItWas) {
    const std::string card8 = utf8_from_path(card);
    struct Case {
        os::Step step;
        std::string message;
        bool backup_left;
    };
    // A step that fails without the system's word is told with the error of a failed write.
    const std::string unwritten = "cannot write in " + utf8_from_path(card.parent_path()) + ": " +
                                  os::system_message(os::unexplained_write_error());
    // The backup is copied before the temporary file is created, so only a failing copy leaves no
    // backup. The card itself is replaced by the move alone, which is why a failure in any earlier
    // step cannot touch it.
    const Case cases[] = {
        {os::Step::copy, "cannot make the backup " + card8 + ".bak (nothing was changed)", false},
        {os::Step::create, unwritten, true},
        {os::Step::write, unwritten, true},
        {os::Step::flush, unwritten, true},
        {os::Step::close, unwritten, true},
        {os::Step::move, "cannot put " + card8 + " in place (is it open in an emulator?)", true},
    };
    for (const Case& c : cases) {
        // Takes away the backup of the pass before. Otherwise the next one would be named .bak2,
        // and the check on backup_left would see the old file.
        fs::remove(tmp / "card.ps2.bak");
        os::fail_step(c.step);
        // Four of the steps share one message, so a text left from the pass before could satisfy
        // the comparison.
        error.clear();
        EXPECT_FALSE(change(add_usa, has_usa)) << c.message;
        // Cleared before the files are looked at, so the fault cannot reach the checks or a later
        // test. Between setting and clearing there is only an EXPECT, which does not leave the
        // test early.
        os::clear_faults();
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(test::read_file(card), original) << c.message;
        EXPECT_FALSE(fs::exists(temporary_path(tmp / "card.ps2"))) << c.message;
        EXPECT_EQ(fs::exists(tmp / "card.ps2.bak"), c.backup_left) << c.message;
        if (c.backup_left) {
            EXPECT_EQ(test::read_file(tmp / "card.ps2.bak"), original);
        }
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
