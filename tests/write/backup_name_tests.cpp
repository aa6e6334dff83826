#include "write/backup_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

TEST(BackupPath, TakesTheFirstFreeName) {
    test::TempFolder tmp;
    const fs::path card = tmp / "card.ps2";
    test::write_text(card, "card");
    EXPECT_EQ(backup_path(card), tmp / "card.ps2.bak");
    test::write_text(tmp / "card.ps2.bak2", "old");
    EXPECT_EQ(backup_path(card), tmp / "card.ps2.bak");  // .bak itself is free
    test::write_text(tmp / "card.ps2.bak", "old");
    EXPECT_EQ(backup_path(card), tmp / "card.ps2.bak3");
    fs::create_directories(tmp / "card.ps2.bak3");  // anything of that name is taken
    EXPECT_EQ(backup_path(card), tmp / "card.ps2.bak4");
    EXPECT_EQ(backup_path(tmp / "mcd.PS2"), tmp / "mcd.PS2.bak");  // the extension stays
}

// A copy's name and its number go both ways: the names the copies are given are the only ones
// taken for copies.
TEST(BackupPath, ACopysNameGivesItsNumberBack) {
    const fs::path card = fs::path("cards") / "Mcd001.ps2";
    for (const unsigned number : {1u, 2u, 10u, 1000000u}) {
        const fs::path copy = backup_path(card, number);
        const std::string name = copy.filename().string();
        EXPECT_EQ(backup_number(name.substr(std::string("Mcd001.ps2").size())), number) << name;
    }
    EXPECT_EQ(backup_path(card, 1), fs::path("cards") / "Mcd001.ps2.bak");
    EXPECT_EQ(backup_path(card, 3), fs::path("cards") / "Mcd001.ps2.bak3");
    const struct {
        const char* tail;
        unsigned number;
    } cases[] = {
        {".bak", 1},
        {".bak2", 2},
        {".bak999999", 999999},
        {".bak1000001", 0},
        {".bak1", 0},  // the first copy is .bak alone
        {".bak0", 0},
        {".bak02", 0},
        {".bak2x", 0},
        {".ba", 0},
        {"", 0},
        {".bak 2", 0},
        {".new", 0},
        {".bak10000000", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backup_number(c.tail), c.number) << c.tail;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
