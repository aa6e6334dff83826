/*
 * Checks write_and_replace by what it leaves behind: the returned bool, the exact error text, the
 * target's bytes and the names beside it. The tests, apart from the one on the spelling of
 * temporary names, run in a TempFolder of their own and use temporary_path to know which names to
 * look at or to occupy beforehand. Failures come from real conditions, such as a missing folder or
 * a name already in use, or from os::fail_step. Such a fault is set just before the call and
 * cleared just after it, so that it cannot reach a later case.
 */
#include "write/write_and_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "os/faults.h"
#include "os/os.h"
#include "os/text.h"
#include "sources/file_extension.h"
#include "sources/file_kinds.h"
#include "support/permissions_hold.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(WriteAndReplace, ReplacesTheTargetWhole) {
    test::TempFolder tmp;
    const fs::path target = tmp / "card.ps2";
    test::write_text(target, "old card");
    // Given a value beforehand to show that a successful write does not touch the caller's error
    // text, not even to empty it.
    std::string error = "untouched";
    ASSERT_TRUE(write_and_replace(target, test::text_bytes("new card"), true, error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(test::read_file(target), test::text_bytes("new card"));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "card.ps2")));
}

TEST(WriteAndReplace, MakesANewFile) {
    test::TempFolder tmp;
    std::string error;
    ASSERT_TRUE(write_and_replace(tmp / "save.psu", test::text_bytes("psu"), false, error));
    EXPECT_EQ(test::read_file(tmp / "save.psu"), test::text_bytes("psu"));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "save.psu")));
}

// With replace false the existing file wins: the call fails, the message gives the reason in
// brackets, and the new content does not stay behind under the temporary name either.
TEST(WriteAndReplace, WithoutReplaceAnExistingFileStays) {
    test::TempFolder tmp;
    const fs::path target = tmp / "save.psu";
    test::write_text(target, "theirs");
    std::string error;
    EXPECT_FALSE(write_and_replace(target, test::text_bytes("ours"), false, error));
    EXPECT_EQ(error, "cannot put " + utf8_from_path(target) + " in place (there is such a file)");
    EXPECT_EQ(test::read_file(target), test::text_bytes("theirs"));
    EXPECT_FALSE(fs::exists(temporary_path(tmp / "save.psu")));
}

TEST(WriteAndReplace, IntoAMissingFolder) {
    test::TempFolder tmp;
    const fs::path target = tmp / "missing" / "card.ps2";
    std::string error;
    EXPECT_FALSE(write_and_replace(target, test::text_bytes("x"), true, error));
    EXPECT_EQ(error, "the folder " + utf8_from_path(tmp / "missing") + " does not exist");
    // The missing folder is reported, not made on the way.
    EXPECT_FALSE(fs::exists(tmp / "missing"));
}

// A file that cannot be written names the folder the user can mend, never the program's own
// temporary file: one that is not there, one that is no folder, one that may not be written
// in (with the system's reason).
TEST(WriteAndReplace, AFileThatCannotBeWrittenNamesItsFolder) {
    test::TempFolder tmp;
    test::write_text(tmp / "a file", "not a folder");
    fs::create_directories(tmp / "locked");
    struct Case {
        fs::path target;
        std::string error;
        // True for the case that depends on the system enforcing folder permissions. It is skipped
        // where they do not hold, as for root on Linux, who may write in spite of the mode bits.
        bool by_permissions;
    };
    const Case cases[] = {
        {tmp / "missing" / "bob.psu",
         "the folder " + utf8_from_path(tmp / "missing") + " does not exist", false},
        {tmp / "missing" / "deeper" / "bob.psu",
         "the folder " + utf8_from_path(tmp / "missing" / "deeper") + " does not exist", false},
        {tmp / "a file" / "bob.psu", utf8_from_path(tmp / "a file") + " is not a folder", false},
        {tmp / "locked" / "bob.psu",
         "cannot write in " + utf8_from_path(tmp / "locked") + ": " +
             std::generic_category().message(EACCES),
         true},
    };
    const test::PermissionsHold hold;
    for (const Case& c : cases) {
        if (c.by_permissions && !hold.why_not().empty()) continue;
        // Reading and entering stay allowed and only writing is taken away, so the folder can be
        // found but no file can be made in it.
        if (c.by_permissions)
            fs::permissions(tmp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        std::string error;
        EXPECT_FALSE(write_and_replace(c.target, test::text_bytes("save"), false, error));
        // Given back before the checks, so the folder is locked for this one call only.
        if (c.by_permissions) fs::permissions(tmp / "locked", fs::perms::owner_all);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(fs::exists(c.target));
    }
    // The refused write left nothing in the folder, under a temporary name or any other.
    EXPECT_TRUE(fs::is_empty(tmp / "locked"));
}

// The suffix goes after the whole file name, so the extension is no longer .ps2. The number shown
// is the attempt plus one, and the first attempt shows none: 0 gives no number, 1 gives -2, 9
// gives -10.
TEST(WriteAndReplace, TheTemporaryNameSaysWhatItIs) {
    const fs::path card = fs::path("cards") / "Mcd001.ps2";
    EXPECT_EQ(temporary_path(card), fs::path("cards") / "Mcd001.ps2.cardferry-unfinished");
    EXPECT_EQ(temporary_path(card, 1), fs::path("cards") / "Mcd001.ps2.cardferry-unfinished-2");
    EXPECT_EQ(temporary_path(card, 9), fs::path("cards") / "Mcd001.ps2.cardferry-unfinished-10");
    // Left by a crash, it is of no kind that a listing or the default places take for a card.
    for (const unsigned attempt : {0u, 1u})
        EXPECT_EQ(file_kind(lowered_extension(temporary_path(card, attempt))), nullptr);
}

// Whatever has a name the write could use is someone's: a user's own X.new, an unfinished file
// a crashed run left, a folder, a link. It is passed over, byte for byte as it was, and the
// write takes the next free name.
TEST(WriteAndReplace, ANameTakenAlreadyIsLeftAloneAndTheNextIsUsed) {
    for (const bool replace : {true, false}) {
        test::TempFolder tmp;
        const fs::path target = tmp / "card.ps2";
        // Only the replacing round starts with a target; with replace false an existing one would
        // be refused before the choice of name could be seen in the result.
        if (replace) test::write_text(target, "old");
        const Bytes users = Bytes(100000, 7);  // longer than the new content
        test::write_file(tmp / "card.ps2.new", users);
        test::write_file(temporary_path(target), users);
        fs::create_directories(temporary_path(target, 1));
        const fs::path elsewhere = tmp / "elsewhere";
        test::write_file(elsewhere, users);
#ifdef _WIN32
        test::write_file(temporary_path(target, 2), users);  // links want rights under Windows
#else
        // A link to a file with content of its own: a write that followed it would change
        // elsewhere, which is why that file is compared as well.
        fs::create_symlink(elsewhere, temporary_path(target, 2));
#endif
        std::string error;
        ASSERT_TRUE(write_and_replace(target, test::text_bytes("new"), replace, error)) << error;
        EXPECT_EQ(test::read_file(target), test::text_bytes("new"));
        EXPECT_EQ(test::read_file(tmp / "card.ps2.new"), users);
        EXPECT_EQ(test::read_file(temporary_path(target)), users);
        EXPECT_TRUE(fs::is_directory(temporary_path(target, 1)));
#ifndef _WIN32
        EXPECT_TRUE(fs::is_symlink(temporary_path(target, 2)));
#endif
        EXPECT_EQ(test::read_file(elsewhere), users);
        // Attempts 0, 1 and 2 are taken, so 3 is the first free name. It is gone again because the
        // finished file was moved from it to the target.
        EXPECT_FALSE(fs::exists(temporary_path(target, 3)));
    }
}

// A write that fails after its file was made takes that file away again, and only it.
TEST(WriteAndReplace, AFailedWriteRemovesOnlyItsOwnFile) {
    test::TempFolder tmp;
    const fs::path target = tmp / "card.ps2";
    test::write_text(target, "old");
    test::write_text(temporary_path(target), "left by a crash");
    // The fault comes after the create step. Attempt 0 is occupied by the crashed run's file, so
    // the write's own file is attempt 1, and that is the one that must disappear.
    os::fail_step(os::Step::write);
    std::string error;
    EXPECT_FALSE(write_and_replace(target, test::text_bytes("new"), true, error));
    os::clear_faults();
    EXPECT_EQ(error, "cannot write in " + utf8_from_path(tmp.path()) + ": " +
                         os::system_message(os::unexplained_write_error()));
    EXPECT_EQ(test::read_file(temporary_path(target)), test::text_bytes("left by a crash"));
    EXPECT_FALSE(fs::exists(temporary_path(target, 1)));
    EXPECT_EQ(test::read_file(target), test::text_bytes("old"));
}

TEST(WriteAndReplace, EveryFailingStepLeavesTheTargetAndNoTemporaryFile) {
    struct Case {
        os::Step step;
        bool replace;
        const char* message_start;
        // The end of the message, after the path. For the steps before the move it is empty, as
        // the message there ends with the system's reason.
        const char* hint;
    };
    const Case cases[] = {
        {os::Step::create, true, "cannot write in ", ""},
        {os::Step::write, true, "cannot write in ", ""},
        {os::Step::flush, true, "cannot write in ", ""},
        {os::Step::close, true, "cannot write in ", ""},
        {os::Step::move, true, "cannot put ", " in place (is it open in an emulator?)"},
        // No file is in the way here: the hint would say there is.
        {os::Step::move, false, "cannot put ", " in place"},
    };
    for (const Case& c : cases) {
        test::TempFolder tmp;
        const fs::path target = tmp / "card.ps2";
        if (c.replace) test::write_text(target, "old card");
        os::fail_step(c.step);
        std::string error;
        EXPECT_FALSE(write_and_replace(target, test::text_bytes("new card"), c.replace, error));
        os::clear_faults();
        // A failed move names the target and gives no system reason; the earlier steps name the
        // folder and add one. So a failed flush reads "cannot write in", the folder, a colon and
        // the reason, while a failed move over an old card reads "cannot put", the card and " in
        // place (is it open in an emulator?)".
        const std::string shown = c.step == os::Step::move
                                      ? utf8_from_path(target)
                                      : utf8_from_path(tmp.path()) + ": " +
                                            os::system_message(os::unexplained_write_error());
        EXPECT_EQ(error, c.message_start + shown + c.hint) << static_cast<int>(c.step);
        if (c.replace) {
            EXPECT_EQ(test::read_file(target), test::text_bytes("old card"));
        } else {
            // Without an old file there must be none after the failure either, not even a partly
            // written one.
            EXPECT_FALSE(fs::exists(target));
        }
        EXPECT_FALSE(fs::exists(temporary_path(tmp / "card.ps2"))) << static_cast<int>(c.step);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
