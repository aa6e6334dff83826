// --export --to-device and --convert as their user meets them: a profile put onto the game's card
// of a memory-card device by naming the drive alone, in each device's layout, and a card written
// again in its other form.
#include <gtest/gtest.h>

#include <algorithm>

#include "card/card_reader.h"
#include "e2e/program_runner.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::uintmax_t without_ecc = 8388608;
constexpr std::uintmax_t with_ecc = 8650752;

// Every file below `root`, with '/' between its folders, sorted.
std::vector<std::string> files_below(const fs::path& root) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string name = utf8_from_path(e.path().lexically_relative(root));
        std::replace(name.begin(), name.end(), '\\', '/');
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The path below `root` as the program prints it.
std::string shown(const fs::path& root, const std::string& relative) {
    fs::path path = root;
    std::string part;
    for (char c : relative + "/") {
        if (c != '/') {
            part += c;
            continue;
        }
        path /= path_from_utf8(part);
        part.clear();
    }
    return arg(path);
}

class DeviceExportE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(6), 1041292800},
                                      {"Ann", test::game_save(7), 1041292800}});
        fs::create_directories(drive);
    }
    Outcome ferry(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        return run(args);
    }
    void folders(const std::vector<const char*>& names) {
        for (const char* name : names)
            fs::create_directories(drive / path_from_utf8(name));
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path drive = tmp / "SD";
};

// Each layout, none, and two at once, built as folders: the card made where the device looks
// for it, without the ECC area, holding the save, with what the device keeps beside it.
TEST_F(DeviceExportE2e, TheCardIsMadeWhereEachDeviceKeepsIt) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        std::vector<std::string> args;
        const char* card;  // nullptr: refused
        std::vector<std::string> files;
        std::string out;  // a refusal's line, the drive's path put before it
    };
    const std::string made = " with the profile Bob for ";
    const Case cases[] = {
        {"SD2PSX-style",
         {"MemoryCards/PS2/Card1"},
         {},
         "MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd",
         {"MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd"},
         ""},
        {"SD2PSX-style, channel 3 for Europe",
         {"MemoryCards/PS2"},
         {"--channel", "3", "--disc", "europe"},
         "MemoryCards/PS2/SLES-58246/SLES-58246-3.mcd",
         {"MemoryCards/PS2/SLES-58246/SLES-58246-3.mcd"},
         ""},
        {"MemCard PRO2",
         {"PS2/MemoryCard1"},
         {"--disc", "korea"},
         "PS2/SLPM-64410/SLPM-64410-1.mc2",
         {"PS2/SLPM-64410/SLPM-64410-1.mc2", "PS2/SLPM-64410/name.txt"},
         ""},
        {"Open PS2 Loader",
         {"VMC"},
         {},
         "VMC/SLUS_291.74_0.bin",
         {"CFG/SLUS_291.74.cfg", "VMC/SLUS_291.74_0.bin"},
         ""},
        {"two at once, one chosen",
         {"VMC", "MemoryCards/PS2"},
         {"--layout", "opl"},
         "VMC/SLUS_291.74_0.bin",
         {"CFG/SLUS_291.74.cfg", "VMC/SLUS_291.74_0.bin"},
         ""},
        {"none",
         {"DCIM", "PS2/Saves"},
         {},
         nullptr,
         {},
         " has none of the folders of the memory card devices known: MemoryCards/PS2 "
         "(SD2PSX-style devices), PS2 (MemCard PRO2) or VMC (Open PS2 Loader).\n"},
        {"two at once",
         {"VMC", "PS2/SLUS-29174"},
         {},
         nullptr,
         {},
         " holds the folders of PS2 (MemCard PRO2) and VMC (Open PS2 Loader): choose one with "
         "--layout memcardpro or --layout opl.\n"},
        {"a layout chosen that is not there",
         {"VMC"},
         {"--layout", "mmce"},
         nullptr,
         {},
         " has no folder MemoryCards/PS2 (SD2PSX-style devices), only VMC (Open PS2 Loader).\n"},
        {"a channel of Open PS2 Loader",
         {"VMC"},
         {"--channel", "2"},
         nullptr,
         {},
         "Open PS2 Loader keeps one card for a game, in no channel.\n"},
        {"a channel no device has",
         {"PS2/MemoryCard1"},
         {"--channel", "9"},
         nullptr,
         {},
         "a device's channel is 1 to 8.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(drive);
        folders(c.folders);
        std::vector<std::string> args = {"--export", "Bob", "--to-device", arg(drive)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = ferry(args);
        if (c.card == nullptr) {
            EXPECT_EQ(o.exit_code, 1);
            const bool names_drive = c.out[0] == ' ';
            EXPECT_EQ(o.out, "Not exported: " + (names_drive ? arg(drive) : "") + c.out);
            EXPECT_EQ(files_below(drive), std::vector<std::string>{});
            continue;
        }
        const fs::path card = drive / path_from_utf8(c.card);
        const bool europe = std::find(c.args.begin(), c.args.end(), "europe") != c.args.end();
        const bool korea = std::find(c.args.begin(), c.args.end(), "korea") != c.args.end();
        const std::string label = europe  ? "Europe v1.00 and v2.00 (SLES-58246)"
                                  : korea ? "Korea (SLPM-64410)"
                                          : "USA (SLUS-29174)";
        const bool opl = std::string(c.card).rfind("VMC/", 0) == 0;
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.out, "Made the new card " + shown(drive, c.card) + made + label +
                             (opl ? "; SLUS_291.74.cfg links it for the game" : "") + ".\n");
        EXPECT_EQ(files_below(drive), c.files);
        EXPECT_EQ(fs::file_size(card), without_ecc);
        const std::vector<SaveFolder> saves = read_card(test::read_file(card));
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].files.at(0).data, test::game_save(6));
        if (opl) {
            EXPECT_EQ(test::read_file(drive / "CFG" / "SLUS_291.74.cfg"),
                      test::text_bytes("$VMC_0=SLUS_291.74_0\n"));
        }
        if (korea) {
            EXPECT_EQ(test::read_file(drive / "PS2" / "SLPM-64410" / "name.txt"),
                      test::text_bytes("Roadvex: Nightrun 2\n"));
        }
    }
}

// A card there already is changed as any card is: another game's save kept, and the backup the
// card as it was; the loader's line that links it is followed and kept as it is.
TEST_F(DeviceExportE2e, ACardThereIsChangedWithItsBackup) {
    const SaveFolder other{
        "BESCES-50501REZ", 1041292800, {{"BESCES-50501REZ", test::text_bytes("rez")}}};
    const Bytes before = test::card_with({other});
    folders({"VMC", "CFG"});
    const std::string config = "$Compatibility=2\r\n$VMC_0=Nightrun\r\n";
    test::write_text(drive / "CFG" / "SLUS_291.74.cfg", config);
    test::write_file(drive / "VMC" / "Nightrun.bin", before);

    const Outcome o = ferry({"--export", "Bob", "--to-device", arg(drive)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Exported the profile Bob for USA (SLUS-29174) to " +
                         shown(drive, "VMC/Nightrun.bin") +
                         "; the card's copy as it was is Nightrun.bin.bak.\n");
    EXPECT_EQ(test::read_file(drive / "VMC" / "Nightrun.bin.bak"), before);
    EXPECT_EQ(test::read_file(drive / "CFG" / "SLUS_291.74.cfg"), test::text_bytes(config));
    const Bytes after = test::read_file(drive / "VMC" / "Nightrun.bin");
    EXPECT_EQ(after.size(), before.size());
    const std::optional<SaveFolder> kept = read_card_folder(after, "BESCES-50501REZ");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->files.at(0).data, test::text_bytes("rez"));
    const std::optional<SaveFolder> bob = read_card_folder(after, "BASLUS-29174NR2");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->files.at(0).data, test::game_save(6));
    EXPECT_EQ(files_below(drive),
              (std::vector<std::string>{"CFG/SLUS_291.74.cfg", "VMC/Nightrun.bin",
                                        "VMC/Nightrun.bin.bak"}));
}

// A card with the ECC area in a device's folder is refused, and nothing is changed: the device
// would put a blank card in its place.
TEST_F(DeviceExportE2e, ACardWithTheEccAreaIsRefused) {
    const Bytes card = test::card_with({}, true);
    folders({"MemoryCards/PS2/SLUS-29174"});
    const fs::path path = drive / "MemoryCards" / "PS2" / "SLUS-29174" / "SLUS-29174-1.mcd";
    test::write_file(path, card);
    const Outcome o = ferry({"--export", "Bob", "--to-device", arg(drive)});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out,
              "Not exported: SLUS-29174-1.mcd has the ECC area after every page: the device would "
              "replace a card of this size; convert it first with --convert.\n");
    EXPECT_EQ(test::read_file(path), card);
    EXPECT_EQ(files_below(drive),
              std::vector<std::string>{"MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd"});
}

// The same holds for a card named with --to in a device's folder, or made there by --convert: a
// new card gets no ECC area whatever its name says, one with it there is refused.
TEST_F(DeviceExportE2e, NoCardWithTheEccAreaGoesIntoADevicesFolderByAnyWay) {
    folders({"MemoryCards/PS2/Card1", "PS2/MemoryCard1", "VMC"});
    for (const char* name :
         {"MemoryCards/PS2/Card1/Card1-2.ps2", "PS2/MemoryCard1/MemoryCard1-2.vm2", "VMC/opl.ps2",
          "MemoryCards/PS2/loose.ps2"}) {
        SCOPED_TRACE(name);
        const fs::path card = drive / path_from_utf8(name);
        const Outcome o = ferry({"--export", "Bob", "--to", arg(card)});
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.out, "Made the new card " + arg(card) +
                             " with the profile Bob for USA (SLUS-29174).\n");
        EXPECT_EQ(fs::file_size(card), without_ecc);
        EXPECT_EQ(read_card(test::read_file(card)).size(), 1u);
    }
    const Bytes with = test::card_with({}, true);
    const fs::path there = drive / "VMC" / "game.bin";
    test::write_file(there, with);
    Outcome o = ferry({"--export", "Bob", "--to", arg(there)});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out,
              "Not exported: game.bin has the ECC area after every page: the device would replace "
              "a card of this size; convert it first with --convert.\n");
    EXPECT_EQ(test::read_file(there), with);

    // Elsewhere a card named .ps2 keeps its ECC area, and --convert makes none in a device's
    // folder.
    test::write_file(tmp / "pages.mcd", test::card_with({}));
    const fs::path ecc_copy = drive / "MemoryCards" / "PS2" / "Card1" / "Card1-3.ps2";
    o = run({"--convert", arg(tmp / "pages.mcd"), "--to", arg(ecc_copy)});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.out,
              "Not converted: Card1-3.ps2 would have the ECC area in a device's folder, where the "
              "device would replace a card of this size: name it .mcd, .mc2 or .bin.\n");
    EXPECT_FALSE(fs::exists(ecc_copy));
    o = ferry({"--export", "Bob", "--to", arg(tmp / "Elsewhere.ps2")});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(fs::file_size(tmp / "Elsewhere.ps2"), with_ecc);
}

TEST_F(DeviceExportE2e, TheOptionsValuesAreChecked) {
    folders({"VMC"});
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--layout", "OPL"}, "--layout is mmce, memcardpro, opl.\n"},
        {{"--to", arg(tmp / "x.mcd")},
         "Not exported: name either where with --to or the drive with --to-device.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--export", "Bob", "--to-device", arg(drive)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = ferry(args);
        EXPECT_EQ(o.exit_code, 1);
        EXPECT_EQ(o.out, c.out);
    }
    EXPECT_EQ(files_below(drive), std::vector<std::string>{});
}

// --convert both ways: the same card in the other form, where nothing is, and back again byte
// for byte.
TEST_F(DeviceExportE2e, ConvertWritesTheOtherFormAndBack) {
    const SaveFolder usa{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save(6)}}};
    const Bytes pages = test::card_with({usa});
    test::write_file(tmp / "Mcd001.mcd", pages);
    const fs::path ps2 = tmp / "Mcd001.ps2";
    Outcome o = run({"--convert", arg(tmp / "Mcd001.mcd"), "--to", arg(ps2)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Made " + arg(ps2) + " from " + arg(tmp / "Mcd001.mcd") +
                         ", with the ECC area (8650752 bytes); read back, it holds the card's 1 "
                         "folder byte for byte.\n");
    EXPECT_EQ(fs::file_size(ps2), with_ecc);
    EXPECT_EQ(test::read_file(ps2), test::card_with({usa}, true));

    const fs::path back = tmp / "SLUS-29174-1.bin";
    o = run({"--convert", arg(ps2), "--to", arg(back)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Made " + arg(back) + " from " + arg(ps2) +
                         ", without the ECC area (8388608 bytes); read back, it holds the card's "
                         "1 folder byte for byte.\n");
    EXPECT_EQ(test::read_file(back), pages);

    struct Refused {
        std::vector<std::string> args;
        std::string out;
    };
    test::write_text(tmp / "notes.txt", "no card");
    const Refused refused[] = {
        {{"--convert", arg(ps2), "--to", arg(back)},
         "Not converted: " + arg(back) + " is there already.\n"},
        {{"--convert", arg(ps2), "--to", arg(tmp / "again.vm2")},
         "Not converted: again.vm2 is named as a card with the ECC area, as Mcd001.ps2 is "
         "already.\n"},
        {{"--convert", arg(ps2), "--to", arg(tmp / "card.txt")},
         "Not converted: card.txt is not named as a card image (.ps2 or .vm2 with the ECC area, "
         ".mcd, .mc2, .bin or .vmc without).\n"},
        {{"--convert", arg(tmp / "notes.txt"), "--to", arg(tmp / "n.mcd")},
         "Not converted: notes.txt: not a PS2 memory card image.\n"},
        {{"--convert", arg(ps2)}, "Not converted: name the new card with --to.\n"},
    };
    for (const Refused& r : refused) {
        o = run(r.args);
        EXPECT_EQ(o.exit_code, 1);
        EXPECT_EQ(o.out, r.out);
    }
    for (const char* name : {"again.vm2", "card.txt", "n.mcd"})
        EXPECT_FALSE(fs::exists(tmp / name)) << name;
    EXPECT_EQ(test::read_file(back), pages);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
