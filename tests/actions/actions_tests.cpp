// The actions both front ends share: the numbering of ready saves, the import's three
// outcomes and the option names that make a run a console run.
#include <gtest/gtest.h>

#include "actions/import_save.h"
#include "actions/scan.h"
#include "app/options.h"
#include "port/profiles.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// An empty reason makes a ready save, and only that one gets data. The data is seeded with the
// length of the folder's name, so a test can tell which save it came from.
Found save(const std::string& folder, const std::string& reason) {
    Found f;
    f.folder = folder;
    f.reason = reason;
    if (reason.empty()) f.data = test::game_save(static_cast<std::uint32_t>(folder.size()));
    return f;
}

TEST(ScanResult, NumbersOnlyTheReadySavesInListOrder) {
    ScanResult scan;
    scan.found = {save("A", ""), save("B", "damaged"), save("C", ""), save("D", "old")};
    // ready() gives places in `found`, counted from 0 and skipping saves with a reason: A is at 0
    // and C at 2. ready_save() counts from 1 among those alone, so number 2 is C, not the damaged
    // B.
    EXPECT_EQ(scan.ready(), (std::vector<std::size_t>{0, 2}));
    struct Case {
        long long number;
        // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and wrongly find A, so the
        // range must be checked at full width.
        const char* folder;  // null: no such save
    } cases[] = {{1, "A"},      {2, "C"},     {0, nullptr},
                 {-1, nullptr}, {3, nullptr}, {4294967297LL, nullptr}};
    for (const Case& c : cases) {
        const Found* f = scan.ready_save(c.number);
        if (c.folder == nullptr) {
            EXPECT_EQ(f, nullptr) << c.number;
        } else {
            // An ASSERT, not an EXPECT: the next line dereferences f, so a null must end the test
            // here.
            ASSERT_NE(f, nullptr) << c.number;
            EXPECT_EQ(f->folder, c.folder);
        }
    }
}

// 1 is the lowest valid number, yet with an empty list it is already past the end.
TEST(ScanResult, NothingFoundHasNoNumberOne) {
    EXPECT_EQ(ScanResult{}.ready_save(1), nullptr);
}

class ImportSave : public ::testing::Test {
  protected:
    // Each test gets its own fixture and so its own temporary folder, which is why a profile made
    // by one is not met by another.
    void SetUp() override { test::make_game_folder(game()); }
    fs::path game() const { return tmp / "game"; }
    test::TempFolder tmp;
};

TEST_F(ImportSave, MakesTheProfileUnderTheCleanedName) {
    const ImportOutcome outcome = import_save(game(), "  Bob. ", save("BASLUS-29174NR2", ""));
    EXPECT_EQ(outcome.result, ImportOutcome::Result::made);
    EXPECT_EQ(outcome.name, "Bob");
    // The folder name "BASLUS-29174NR2" has 15 characters, so save() filled the data with
    // game_save(15), and the same bytes must arrive in save.dat.
    EXPECT_EQ(test::read_file(game() / "saves" / "Bob" / "save.dat"), test::game_save(15));
}

TEST_F(ImportSave, RefusesANameWithTheRulesSentenceAndWritesNothing) {
    const ImportOutcome outcome = import_save(game(), "a:b", save("BASLUS-29174NR2", ""));
    EXPECT_EQ(outcome.result, ImportOutcome::Result::refused);
    EXPECT_EQ(outcome.message, "Letters, digits and plain signs only (not < > : \" / \\ | ? *).");
    EXPECT_FALSE(fs::exists(game() / "saves" / "a:b"));
}

TEST_F(ImportSave, ReportsAProfileThatCannotBeMade) {
    // saves is a file, so no profile folder can be made in it.
    test::write_text(game() / "saves", "not a folder");
    const ImportOutcome outcome = import_save(game(), "Bob", save("BASLUS-29174NR2", ""));
    EXPECT_EQ(outcome.result, ImportOutcome::Result::failed);
    // The cleaned name is reported even when making the profile fails.
    EXPECT_EQ(outcome.name, "Bob");
    EXPECT_NE(outcome.message.find(" cannot be made: "), std::string::npos) << outcome.message;
}

TEST(ConsoleOptions, OnlyCommandsAndHelpAskForTheConsole) {
    for (const char* yes : {"--list", "--import", "--export", "--delete", "--backups", "--restore",
                            "--help", "-h", "/?"})
        EXPECT_TRUE(is_console_option(yes)) << yes;
    // The match is exact: another case, missing dashes or an attached value is not a command.
    // Options that only accompany a command, such as --game, do not ask for the console by
    // themselves.
    for (const char* no :
         {"--game", "--name", "--to", "--from", "--overwrite", "--LIST", "list", "--list=1", ""})
        EXPECT_FALSE(is_console_option(no)) << no;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
