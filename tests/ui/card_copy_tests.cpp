// The save row's menu items that copy a card in its other form, driven as the user drives them:
// the item its form allows, the save dialog of the copy, the copy made and read back, and what
// the status line says.
#include <gtest/gtest.h>

#include "card/card_reader.h"
#include "os/text.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "ui/window_over_cards.h"

namespace cardferry::ui {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// The three sources cover the forms a card can have here: an image with the ECC area, an image
// without it, and a folder card. The files are made in the constructor's body, after the path
// members below are set from the inherited temp, and before add_sources is told of them.
class CardCopyTest : public test_window::WindowOverCards {
  protected:
    CardCopyTest() {
        test::make_game_folder(game, {{"Bob", test::game_save(8), 1041292800}});
        logic.set_game_folder(game);
        test::write_file(pcsx2_card, test::card_with({usa}, true));
        test::write_file(device_card, test::card_with({usa}));
        fs::create_directories(folder_card / "BASLUS-29174NR2");
        test::write_file(folder_card / "BASLUS-29174NR2" / "BASLUS-29174NR2", test::game_save(5));
        logic.add_sources({pcsx2_card, device_card, folder_card});
    }

    // Both images hold exactly this folder with this fixed time, so a copy of one can be compared
    // byte for byte with card_with of the same folder in the other form.
    const SaveFolder usa{"BASLUS-29174NR2", 1041292800, {{"BASLUS-29174NR2", test::game_save(2)}}};
    fs::path pcsx2_card = temp / "Mcd001.ps2";
    fs::path device_card = temp / "SLUS-29174-1.mcd";
    fs::path folder_card = temp / "Mcd003";
};

TEST_F(CardCopyTest, OnlyTheOtherFormOfACardIsOffered) {
    struct Case {
        const fs::path* source;
        bool for_device, for_pcsx2;
    };
    const Case cases[] = {
        {&pcsx2_card, true, false}, {&device_card, false, true}, {&folder_card, false, false}};
    // The row menu answers for the selected row, so each case selects its card first; a failed
    // select ends the whole test, and the trace names the card.
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8_from_path(*c.source));
        ASSERT_TRUE(select(*c.source));
        EXPECT_EQ(logic.row_menu().copy_for_device, c.for_device);
        EXPECT_EQ(logic.row_menu().copy_for_pcsx2, c.for_pcsx2);
    }
}

TEST_F(CardCopyTest, ACopyForADeviceAndOneForPcsx2AreMadeAndReadBack) {
    ASSERT_TRUE(select(pcsx2_card));
    // The 1 is the dialog's chosen type, counted from one. The name typed has no extension, so the
    // copy gets .mcd from that type.
    view.save_answers = {SaveFileAnswer{temp / "for the SD card", 1}};
    logic.copy_card(true);
    ASSERT_EQ(view.save_requests.size(), 1u);
    // Everything needed from this request is checked before the second copy, which adds another
    // request and may move this one; from there on back() is used.
    const SaveFileRequest& asked = view.save_requests[0];
    EXPECT_EQ(asked.title, "Copy the card as a card for a device");
    EXPECT_EQ(asked.file_name, "Mcd001");
    ASSERT_EQ(asked.types.size(), 1u);
    EXPECT_EQ(asked.types[0].name, "New memory card image without ECC (*.mcd; *.bin)");
    const fs::path made = temp / "for the SD card.mcd";
    ASSERT_TRUE(fs::exists(made));
    EXPECT_EQ(test::read_file(made), test::card_with({usa}));
    // The size told is the copy's own: 8388608 bytes is 16384 pages of 512. With 16 bytes of ECC
    // after each page the same card takes 8650752.
    EXPECT_EQ(view.status().text,
              "Made for the SD card.mcd from Mcd001.ps2, without the ECC area (8388608 bytes); "
              "read back, it holds the card's 1 folder byte for byte.");
    EXPECT_EQ(view.status().kind, StatusKind::success);

    ASSERT_TRUE(select(device_card));
    view.save_answers = {SaveFileAnswer{temp / "Mcd002.ps2", 1}};
    logic.copy_card(false);
    EXPECT_EQ(view.save_requests.back().title, "Copy the card as a card for PCSX2");
    EXPECT_EQ(view.save_requests.back().types[0].name, "New memory card image for PCSX2 (*.ps2)");
    EXPECT_EQ(test::read_file(temp / "Mcd002.ps2"), test::card_with({usa}, true));
    // Only the start of the sentence is compared, since rfind from position 0 gives 0 just for a
    // matching prefix; on a failure the full text is printed.
    EXPECT_EQ(
        view.status().text.rfind("Made Mcd002.ps2 from SLUS-29174-1.mcd, with the ECC area", 0), 0u)
        << view.status().text;
}

// A name of a file there, or of the card's own form, is refused and nothing is written; a
// cancelled dialog says nothing.
TEST_F(CardCopyTest, ARefusedOrCancelledCopyWritesNothing) {
    ASSERT_TRUE(select(pcsx2_card));
    // Counted after the row is selected, so that only a status from the cancelled copy could
    // change it.
    const std::size_t said = view.statuses.size();
    view.save_answers = {std::nullopt};
    logic.copy_card(true);
    EXPECT_EQ(view.statuses.size(), said);

    const Bytes there = test::read_file(device_card);
    // The .mcd name suits a card without ECC, so the file being there is the one reason to refuse
    // it.
    view.save_answers = {SaveFileAnswer{device_card, 1}};
    logic.copy_card(true);
    EXPECT_EQ(view.status().text,
              "Not converted: " + utf8_from_path(device_card) + " is there already.");
    EXPECT_EQ(view.status().kind, StatusKind::warning);
    EXPECT_EQ(test::read_file(device_card), there);

    // No file of this name exists, so the refusal comes from the extension: .ps2 stands for the
    // form with ECC, which the source has already. Unlike a name without an extension, it does not
    // get .mcd added.
    view.save_answers = {SaveFileAnswer{temp / "again.ps2", 1}};
    logic.copy_card(true);
    EXPECT_EQ(view.status().text,
              "Not converted: again.ps2 is named as a card with the ECC area, as Mcd001.ps2 is "
              "already.");
    EXPECT_FALSE(fs::exists(temp / "again.ps2"));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::ui
