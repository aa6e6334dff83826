#include "sources/file_extension.h"

#include <gtest/gtest.h>

#include "os/text.h"
#include "support/test_files.h"
#include "write/backup_name.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(FileExtension, IsThePartFromTheLastDotLowerCased) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mcd001.PS2", ".ps2"},
        {"mcd001.ps2.bak", ".bak"},
        {"save.Psu", ".psu"},
        {"noext", ""},
        {".ps2", ""},
        {".hidden.MAX", ".max"},
        {"trailing.", "."},
        {"a.b.c", ".c"},
        {"\xc3\x89t\xc3\xa9.MC2", ".mc2"},
        {"\xc3\x89T\xc3\x89", ""},
    };
    for (const auto& [name, ext] : cases)
        EXPECT_EQ(lowered_extension(std::filesystem::path("cards") / path_from_utf8(name)), ext)
            << name;
    // Only the last component counts: a dot in a folder's name is no extension.
    EXPECT_EQ(lowered_extension(std::filesystem::path("cards.ps2") / "readme"), "");
}

// What each extension is taken for, as the files beside the program, on a drive and in the
// window's pickers go by it: card images, save files, or neither.
TEST(FileExtension, CardImagesAndSaveFilesByTheirExtension) {
    struct Case {
        const char* name;
        bool card;
        bool save_file;
    };
    const Case cases[] = {
        {"Mcd001.ps2", true, false},      {"Card1-1.MCD", true, false}, {"x.mc2", true, false},
        {"OPL.bin", true, false},         {"tool.Vmc", true, false},    {"PS3.VM2", true, false},
        {"s.psu", false, true},           {"s.MAX", false, true},       {"s.cbs", false, true},
        {"s.sps", false, true},           {"s.xps", false, true},       {"BASLUS.PSV", false, true},
        {"Mcd001.ps2.bak", false, false}, {"x.bin2", false, false},     {"x.vm", false, false},
        {"x.mcr", false, false},          {".bin", false, false},       {"bin", false, false},
        {"x.ps2.txt", false, false},      {"x.ps3", false, false},
    };
    for (const Case& c : cases) {
        const std::string ext = lowered_extension(path_from_utf8(c.name));
        EXPECT_EQ(is_card_extension(ext), c.card) << c.name;
        EXPECT_EQ(is_save_file_extension(ext), c.save_file) << c.name;
    }
}

TEST(FileExtension, BackupNamesAreTheCardsNameWithBakAndANumberFromTwo) {
    const std::pair<const char*, bool> cases[] = {
        {"Mcd001.ps2.bak", true},
        {"Mcd001.ps2.bak2", true},
        {"Mcd001.ps2.bak9", true},
        {"Mcd001.ps2.bak10", true},
        {"Mcd001.ps2.bak123", true},
        {"OPL.bin.bak", true},
        {"noext.bak", true},
        {"Mcd001.ps2", false},
        {"Mcd001.ps2.bak1", false},  // the first copy has no number
        {"Mcd001.ps2.bak0", false},
        {"Mcd001.ps2.bak02", false},  // numbers have no leading zero
        {"Mcd001.ps2.bak2x", false},
        {"Mcd001.ps2.bak-2", false},
        {"Mcd001.ps2.BAK", false},  // the program writes it in lower case only
        {"Mcd001.ps2.backup", false},
        {"Mcd001.bak.ps2", false},
        {".bak", false},  // no card's name in front
        {".bak2", false},
        {"bak", false},
    };
    for (const auto& [name, backup] : cases)
        EXPECT_EQ(is_backup_name(std::filesystem::path("memcards") / path_from_utf8(name)), backup)
            << name;
    EXPECT_FALSE(is_backup_name(std::filesystem::path("cards.bak") / "Mcd001.ps2"));
}

// Every name the card's change gives its backups, one after the other, is known as one.
TEST(FileExtension, EveryNameABackupGetsIsABackupName) {
    test::TempFolder tmp;
    const std::filesystem::path card = tmp / "Mcd001.ps2";
    test::write_text(card, "card");
    EXPECT_FALSE(is_backup_name(card));
    for (int i = 1; i <= 12; ++i) {
        const std::filesystem::path backup = backup_path(card);
        EXPECT_TRUE(is_backup_name(backup)) << utf8_from_path(backup);
        test::write_text(backup, "copy");
    }
    EXPECT_EQ(backup_path(card).filename(), "Mcd001.ps2.bak13");
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
