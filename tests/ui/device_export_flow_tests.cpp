// The export dialog's link "Onto a memory card device", driven as the user drives it: the
// drives laid out as a device's offered, another folder picked, the device asked on a drive of
// two layouts, and the card made or changed where the device looks for it.
#include <gtest/gtest.h>

#include "card/card_reader.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "ui/export_flow.h"
#include "ui/recording_view.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

class DeviceExportFlowTest : public ::testing::Test {
  protected:
    DeviceExportFlowTest() {
        test::make_game_folder(game, {{"Bob", test::game_save(8), 1041292800}});
        fs::create_directories(sd / "PS2" / "MemoryCard1");
        fs::create_directories(stick / "VMC");
        fs::create_directories(stick / "MemoryCards" / "PS2");
        fs::create_directories(camera / "DCIM");
    }
    // Export pressed, the dialog answered with the device's link and this disc.
    void export_onto_device(int disc) {
        view.export_answers.push_back(ExportChoice{ExportTarget::device_target, disc});
        ExportFlow flow(
            view, [] { return false; },
            [&] {
                return device_drives({camera, sd, stick});
            });
        int last = 0;
        flow.run(game, "Bob", last, [&] { ++refreshes; });
    }
    std::vector<std::string> saves_on(const fs::path& card) {
        std::vector<std::string> names;
        for (const SaveFolder& f : read_card(test::read_file(card)))
            names.push_back(f.name);
        return names;
    }

    test::TempFolder temp;
    fs::path game = temp / "game";
    fs::path sd = temp / "SD";
    fs::path stick = temp / "stick";
    fs::path camera = temp / "camera";
    RecordingView view;
    int refreshes = 0;
};

TEST_F(DeviceExportFlowTest, TheDrivesLaidOutAsADevicesAreOffered) {
    view.choice_answers = {0};
    export_onto_device(1);
    ASSERT_EQ(view.choices.size(), 1u);
    const ChoiceRequest& asked = view.choices[0];
    EXPECT_EQ(asked.title, "Memory card device - Cardferry");
    EXPECT_EQ(asked.instruction, "The memory card device to put the save on");
    // The camera's card is no device's: it is not offered.
    EXPECT_EQ(asked.options,
              (std::vector<std::string>{
                  utf8_from_path(sd) + "\nPS2 (MemCard PRO2)",
                  utf8_from_path(stick) +
                      "\nMemoryCards/PS2 (SD2PSX-style devices) and VMC (Open PS2 Loader)",
                  "Another folder...\nA copy of a device's SD card on this computer, or a drive "
                  "not listed."}));
    const fs::path card = sd / "PS2" / "SLES-58246" / "SLES-58246-1.mc2";
    ASSERT_TRUE(fs::exists(card));
    EXPECT_EQ(fs::file_size(card), 8388608u);
    EXPECT_EQ(saves_on(card), std::vector<std::string>{"BESLES-58246NR2"});
    EXPECT_EQ(test::read_file(card.parent_path() / "name.txt"),
              test::text_bytes("Roadvex: Nightrun 2\n"));
    EXPECT_EQ(view.status().text,
              "Made the new card SLES-58246-1.mc2 with the profile Bob for Europe v1.00 and v2.00 "
              "(SLES-58246).");
    EXPECT_EQ(view.status().kind, StatusKind::success);
    EXPECT_EQ(refreshes, 1);
}

// A drive of two layouts asks which device the card is for, naming each one's card.
TEST_F(DeviceExportFlowTest, ADriveOfTwoLayoutsAsksWhichDevice) {
    view.choice_answers = {1, 1};
    export_onto_device(0);
    ASSERT_EQ(view.choices.size(), 2u);
    const ChoiceRequest& asked = view.choices[1];
    EXPECT_EQ(asked.instruction, "The drive holds the folders of more than one device");
    const std::string sep = utf8_from_path(fs::path("a") / "b").substr(1, 1);
    EXPECT_EQ(asked.options, (std::vector<std::string>{
                                 "MemoryCards/PS2 (SD2PSX-style devices)\nMemoryCards" + sep +
                                     "PS2" + sep + "SLUS-29174" + sep + "SLUS-29174-1.mcd",
                                 "VMC (Open PS2 Loader)\nVMC" + sep + "SLUS_291.74_0.bin"}));
    const fs::path card = stick / "VMC" / "SLUS_291.74_0.bin";
    EXPECT_EQ(saves_on(card), std::vector<std::string>{"BASLUS-29174NR2"});
    EXPECT_EQ(test::read_file(stick / "CFG" / "SLUS_291.74.cfg"),
              test::text_bytes("$VMC_0=SLUS_291.74_0\n"));
    EXPECT_EQ(view.status().text,
              "Made the new card SLUS_291.74_0.bin with the profile Bob for USA (SLUS-29174); "
              "SLUS_291.74.cfg links it for the game.");
    EXPECT_FALSE(fs::exists(stick / "MemoryCards" / "PS2" / "SLUS-29174"));
}

// Another folder is picked; one laid out as no device is refused with the layouts named, and a
// cancel anywhere writes nothing and says nothing.
TEST_F(DeviceExportFlowTest, AnotherFolderIsPickedAndCancelsWriteNothing) {
    view.choice_answers = {3};
    view.chosen = {{camera}};
    export_onto_device(0);
    ASSERT_EQ(view.picks.size(), 1u);
    EXPECT_EQ(view.picks[0].title,
              "The device's SD card or USB drive (or a folder laid out as one)");
    EXPECT_TRUE(view.picks[0].folders);
    EXPECT_EQ(view.status().text,
              "Not exported: " + utf8_from_path(camera) +
                  " has none of the folders of the memory card devices known: MemoryCards/PS2 "
                  "(SD2PSX-style devices), PS2 (MemCard PRO2) or VMC (Open PS2 Loader).");
    EXPECT_EQ(view.status().kind, StatusKind::warning);

    const std::size_t said = view.statuses.size();
    view.choice_answers = {std::nullopt};  // the drives' dialog cancelled
    export_onto_device(0);
    view.choice_answers = {1, std::nullopt};  // the device's question cancelled
    export_onto_device(0);
    view.choice_answers = {3};
    view.chosen = {{}};  // the picker cancelled
    export_onto_device(0);
    EXPECT_EQ(view.statuses.size(), said);
    EXPECT_FALSE(fs::exists(stick / "CFG"));
    EXPECT_FALSE(fs::exists(stick / "VMC" / "SLUS_291.74_0.bin"));
    EXPECT_EQ(refreshes, 0);
}

// A card there already is written on after the card's question, with its backup; one with the
// ECC area is refused and left as it was.
TEST_F(DeviceExportFlowTest, ACardThereIsAskedAboutAndOneWithEccIsRefused) {
    const fs::path card = sd / "PS2" / "SLUS-29174" / "SLUS-29174-1.mc2";
    fs::create_directories(card.parent_path());
    const SaveFolder usa{"BASLUS-29174NR2", 1000000000, {{"BASLUS-29174NR2", test::game_save(2)}}};
    const Bytes before = test::card_with({usa});
    test::write_file(card, before);
    view.choice_answers = {0};
    view.question_answers = {true};
    export_onto_device(0);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].instruction, "The card has a save for this disc already");
    EXPECT_EQ(test::read_file(fs::path(card.string() + ".bak")), before);
    EXPECT_EQ(view.status().text,
              "Exported Bob for USA (SLUS-29174) to SLUS-29174-1.mc2. The "
              "card's copy as it was is SLUS-29174-1.mc2.bak.");

    const Bytes with_ecc = test::card_with({usa}, true);
    test::write_file(card, with_ecc);
    view.choice_answers = {0};
    export_onto_device(0);
    EXPECT_EQ(view.status().text,
              "Not exported: SLUS-29174-1.mc2 has the ECC area after every page: the device would "
              "replace a card of this size; convert it first with --convert.");
    EXPECT_EQ(test::read_file(card), with_ecc);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
