// Where a device's card for the game lies on a drive: the layout told from the drive's folders,
// the card's path in each layout and for each disc, and Open PS2 Loader's settings of the game.
#include "sources/device_layout.h"

#include <gtest/gtest.h>

#include "os/text.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Gives a path as seen from the drive, with forward slashes, so that one expected text serves
// Windows and Linux. It works on the text of the paths alone, so the card need not exist yet.
std::string below(const fs::path& root, const fs::path& path) {
    std::string text = utf8_from_path(path.lexically_relative(root));
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

// The key must be one that find_disc knows, as its result is dereferenced without a check.
const GameDisc& disc(const std::string& key) {
    return *find_disc(key);
}

// The hyphen of the serial becomes an underscore and a dot goes before the last two digits:
// SLUS-29174 gives SLUS_291.74.
TEST(DeviceLayout, DiscsStartupIsItsSerialAsItsBootFileSpellsIt) {
    const std::pair<const char*, const char*> cases[] = {{"usa", "SLUS_291.74"},
                                                         {"europe", "SLES_582.46"},
                                                         {"asia", "SLPM_690.23"},
                                                         {"korea", "SLPM_644.10"}};
    for (const auto& [key, startup] : cases)
        EXPECT_EQ(disc_startup(disc(key)), startup) << key;
}

TEST(DeviceLayout, IsToldFromTheDrivesFolders) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        std::vector<DeviceLayout> layouts;
    };
    // The expected layouts stand in the order mmce, memcardpro, opl, whatever order the folders
    // were made in: "two at once" makes VMC first but expects memcardpro first. In "none", a PS2
    // folder is not enough by itself, and a game's folder in small letters is no sign either.
    const Case cases[] = {
        {"SD2PSX-style", {"MemoryCards/PS2"}, {DeviceLayout::mmce}},
        {"SD2PSX-style, another case", {"memorycards/ps2/Card1"}, {DeviceLayout::mmce}},
        {"MemCard PRO2, ordinary cards", {"PS2/MemoryCard1"}, {DeviceLayout::memcardpro}},
        {"MemCard PRO2, a game's", {"PS2/SLES-12345"}, {DeviceLayout::memcardpro}},
        {"Open PS2 Loader", {"VMC", "CFG"}, {DeviceLayout::opl}},
        {"none", {"DCIM", "MemoryCards/PS1", "PS2/Saves", "PS2/slus-29174"}, {}},
        {"two at once", {"VMC", "PS2/MemoryCard1"}, {DeviceLayout::memcardpro, DeviceLayout::opl}},
        {"all three",
         {"MemoryCards/PS2", "PS2/SLUS-29174", "VMC"},
         {DeviceLayout::mmce, DeviceLayout::memcardpro, DeviceLayout::opl}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new drive, since folders left from the case before would add their
        // layouts.
        test::TempFolder drive;
        for (const char* folder : c.folders)
            fs::create_directories(drive.path() / path_from_utf8(folder));
        EXPECT_EQ(layouts_on(drive.path()), c.layouts);
    }
    test::TempFolder drive;
    test::write_text(drive / "VMC", "a file, no folder");
    EXPECT_TRUE(layouts_on(drive.path()).empty());
}

TEST(DeviceLayout, GamesCardLiesWhereEachDeviceKeepsIt) {
    struct Case {
        DeviceLayout layout;
        const char* disc;
        int channel;
        const char* card;
        bool name_file;
    };
    // For mmce and memcardpro the channel ends the card's name, so europe on channel 4 gives
    // SLES-58246-4.mcd. The Open PS2 Loader rows use the startup name with _0 after it and have no
    // folder for each game.
    const Case cases[] = {
        {DeviceLayout::mmce, "usa", 1, "MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd", false},
        {DeviceLayout::mmce, "europe", 4, "MemoryCards/PS2/SLES-58246/SLES-58246-4.mcd", false},
        {DeviceLayout::memcardpro, "asia", 2, "PS2/SLPM-69023/SLPM-69023-2.mc2", true},
        {DeviceLayout::memcardpro, "korea", 1, "PS2/SLPM-64410/SLPM-64410-1.mc2", true},
        {DeviceLayout::opl, "usa", 1, "VMC/SLUS_291.74_0.bin", false},
        {DeviceLayout::opl, "europe", 1, "VMC/SLES_582.46_0.bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        test::TempFolder drive;
        // The drive is empty, so the layout comes from the caller and not from what lies there; a
        // drive without the layout's folders is no reason for a refusal.
        const DeviceCard card = device_card(drive.path(), c.layout, disc(c.disc), c.channel);
        EXPECT_EQ(below(drive.path(), card.card), c.card);
        EXPECT_TRUE(card.refusal.empty());
        // Every folder on the way is made, the outermost first; name.txt only with the game's.
        ASSERT_FALSE(card.folders_to_make.empty());
        // The list must be usable from front to back, each parent made before its child. In the
        // first row the way leads through MemoryCards and MemoryCards/PS2 to
        // MemoryCards/PS2/SLUS-29174; the checks hold the two ends of it.
        EXPECT_EQ(card.folders_to_make.front().parent_path(), drive.path());
        EXPECT_EQ(card.folders_to_make.back(), card.card.parent_path());
        EXPECT_EQ(!card.name_file.empty(), c.name_file);
        if (c.name_file) {
            EXPECT_EQ(card.name_file, card.card.parent_path() / "name.txt");
        }
    }
}

// The drive's own spelling of the folders and the card is kept; only what is missing is made,
// and a game's folder that is there gets no name.txt.
TEST(DeviceLayout, KeepsTheDrivesSpellingAndMakesOnlyWhatIsMissing) {
    test::TempFolder drive;
    fs::create_directories(drive / "ps2" / "slus-29174");
    // Folders in small letters and an extension in capitals: on a file system that tells case
    // apart, the usual spelling would miss this card and a second one would be made beside it.
    test::write_text(drive / "ps2" / "slus-29174" / "SLUS-29174-1.MC2", "x");
    DeviceCard card = device_card(drive.path(), DeviceLayout::memcardpro, disc("usa"), 1);
    EXPECT_EQ(below(drive.path(), card.card), "ps2/slus-29174/SLUS-29174-1.MC2");
    EXPECT_TRUE(card.folders_to_make.empty());
    EXPECT_TRUE(card.name_file.empty());

    fs::create_directories(drive / "MemoryCards" / "PS2");
    card = device_card(drive.path(), DeviceLayout::mmce, disc("usa"), 1);
    // The same drive goes on with another layout. MemoryCards/PS2 is there now, so only the game's
    // folder is left to make.
    ASSERT_EQ(card.folders_to_make.size(), 1u);
    EXPECT_EQ(below(drive.path(), card.folders_to_make[0]), "MemoryCards/PS2/SLUS-29174");
}

TEST(DeviceLayout, LoadersSettingsAreFollowedOrGetTheLink) {
    struct Case {
        const char* name;
        const char* config;  // nullptr: no settings file
        // Not compared when a refusal is expected.
        const char* card;
        const char* config_text;  // what the settings become; "" when they stay as they are
        // Empty when the card is accepted.
        const char* refusal;
    };
    // An added line takes the line end the settings already use, \r\n in the second case, and a
    // last line without an end gets one first. A link that is there decides the card's name, so
    // Nightrun leads to VMC/Nightrun.bin and the settings stay as they are. An empty link, or one
    // that leads out of VMC, is refused.
    const Case cases[] = {
        {"no settings", nullptr, "VMC/SLUS_291.74_0.bin", "$VMC_0=SLUS_291.74_0\n", ""},
        {"settings without the line", "$Compatibility=2\r\n$DNAS=0\r\n", "VMC/SLUS_291.74_0.bin",
         "$Compatibility=2\r\n$DNAS=0\r\n$VMC_0=SLUS_291.74_0\r\n", ""},
        {"a last line without its end", "$Compatibility=2", "VMC/SLUS_291.74_0.bin",
         "$Compatibility=2\n$VMC_0=SLUS_291.74_0\n", ""},
        {"slot 1's card only", "$VMC_1=Other\n", "VMC/SLUS_291.74_0.bin",
         "$VMC_1=Other\n$VMC_0=SLUS_291.74_0\n", ""},
        {"the line there", "$Compatibility=2\n$VMC_0=Nightrun\n", "VMC/Nightrun.bin", "", ""},
        {"the card off", "$VMC_0=\n", "", "",
         "the game's settings CFG/SLUS_291.74.cfg turn its virtual memory card off "
         "(\"$VMC_0=\" is empty)"},
        {"a path off VMC", "$VMC_0=../../boot\n", "", "",
         "the game's settings CFG/SLUS_291.74.cfg link the card \"../../boot\", which is no "
         "file of VMC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder drive;
        fs::create_directories(drive / "VMC");
        if (c.config != nullptr) {
            fs::create_directories(drive / "CFG");
            test::write_text(drive / "CFG" / "SLUS_291.74.cfg", c.config);
        }
        const DeviceCard card = device_card(drive.path(), DeviceLayout::opl, disc("usa"), 1);
        // The message contains a path, which may be written with the system's own separators, so a
        // copy with forward slashes is compared.
        std::string refusal = card.refusal;
        for (char& ch : refusal) {
            if (ch == '\\') ch = '/';
        }
        EXPECT_EQ(refusal, c.refusal);
        // After a refusal there is no card to write, so the other fields are not looked at.
        if (*c.refusal != '\0') continue;
        EXPECT_EQ(below(drive.path(), card.card), c.card);
        // The settings file is named in every accepted case, even when it does not exist yet or
        // needs no change; whether there is something to write is told by config_text.
        EXPECT_EQ(below(drive.path(), card.config), "CFG/SLUS_291.74.cfg");
        EXPECT_EQ(card.config_text, c.config_text);
    }
}

// The folders whose cards a device's firmware checks by their size.
TEST(DeviceLayout, DevicesFoldersAreToldByTheirNames) {
    // A card counts directly in MemoryCards/PS2 or one folder below it, but not two. Under PS2 its
    // folder must be MemoryCard with a number or a game's serial, so "Saves" and a bare
    // "MemoryCard" do not count. Nothing is made on disk: the names in the path decide, and their
    // case is ignored for VMC and MemoryCards/PS2.
    const std::pair<const char*, bool> cases[] = {
        {"E/VMC/game.bin", true},
        {"E/vmc/game.bin", true},
        {"E/MemoryCards/PS2/loose.mcd", true},
        {"E/MemoryCards/PS2/Card1/Card1-1.mcd", true},
        {"E/memorycards/ps2/SLUS-29174/SLUS-29174-1.mcd", true},
        {"E/PS2/MemoryCard1/MemoryCard1-1.mc2", true},
        {"E/PS2/MemoryCard12/MemoryCard12-1.mc2", true},
        {"E/PS2/SLUS-29174/SLUS-29174-1.mc2", true},
        {"E/PS2/Saves/card.mc2", false},
        {"E/PS2/MemoryCard/card.mc2", false},
        {"E/MemoryCards/PS1/Card1/Card1-1.mcd", false},
        {"E/MemoryCards/PS2/Card1/deeper/x.mcd", false},
        {"E/PCSX2/memcards/Mcd001.ps2", false},
        {"Mcd001.ps2", false},
    };
    for (const auto& [path, device] : cases)
        EXPECT_EQ(in_device_folder(path_from_utf8(path)), device) << path;
}

TEST(DeviceLayout, LayoutsAreNamedAndChosenByTheirWords) {
    EXPECT_EQ(layout_keys("|"), "mmce|memcardpro|opl");
    // Each key in the table must lead back to its own layout, so a layout added with a key already
    // in use fails here.
    for (const DeviceLayoutName& name : device_layouts())
        EXPECT_EQ(find_layout(name.key), name.layout);
    // Keys are matched exactly, so capitals find nothing.
    EXPECT_EQ(find_layout("OPL"), std::nullopt);
    EXPECT_EQ(layout_names({DeviceLayout::mmce, DeviceLayout::opl}, " or "),
              "MemoryCards/PS2 (SD2PSX-style devices) or VMC (Open PS2 Loader)");
    EXPECT_TRUE(is_device_game_id("SLUS-29174"));
    // Each name breaks the form of four capitals, a hyphen and five digits in one way: small
    // letters, an underscore, a digit too few, a digit too many, a digit among the letters.
    for (const char* name : {"slus-29174", "SLUS_29174", "SLUS-2917", "SLUS-291744", "SL1S-29174"})
        EXPECT_FALSE(is_device_game_id(name)) << name;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
