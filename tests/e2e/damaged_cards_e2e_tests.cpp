// Cards read as the console reads them, by the program as its user runs it: a flipped bit that
// the ECC corrects is corrected on every read and never written back, and a card whose chains
// cross is refused for every change, with the card left byte for byte as it was.
#include <gtest/gtest.h>

#include "card/card_format.h"
#include "e2e/program_runner.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;
namespace cf = card_format;

constexpr std::size_t raw_page = 528;  // a 512-byte page and its spare area

class DamagedCardsE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(6), 1041292800}});
    }
    Outcome ferry(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        return run(args, {{"XDG_DATA_HOME", trash.path().string()}});
    }
    // A card as an export makes it, holding Bob's save.
    fs::path exported_card(const std::string& name) {
        const fs::path card = tmp / name;
        const Outcome o = ferry({"--export", "Bob", "--to", arg(card)});
        EXPECT_EQ(o.exit_code, 0) << o.out;
        return card;
    }

    test::TempFolder tmp;
    test::TempFolder trash;
    fs::path game = tmp / "game";
};

// The FAT entry of cluster 20 on PCSX2's card, in the chain of the other game's rez.ico, with
// one bit flipped: the ECC corrects it, so the export leaves the card exactly as it leaves the
// card without the flip (an export that wrote the FAT page back from the uncorrected data, with
// a fresh ECC, made the flip permanent and cut the other game's chain short).
TEST_F(DamagedCardsE2e, AFlippedFatBitOnARealCardIsCorrectedNotWrittenBack) {
    SKIP_WITHOUT_FIXTURES();
    const Bytes real = test::read_file(test::fixture("real/mc01.ps2"));
    Bytes flipped = real;
    flipped.at(18 * raw_page + 4 * 20) ^= 0x08;
    test::write_file(tmp / "clean.ps2", real);
    test::write_file(tmp / "flipped.ps2", flipped);

    // Listed as the card without the flip is.
    std::string listed = ferry({"--list", arg(tmp / "flipped.ps2")}).out;
    for (std::size_t at; (at = listed.find("flipped.ps2")) != std::string::npos;)
        listed.replace(at, 11, "clean.ps2");
    EXPECT_EQ(listed, ferry({"--list", arg(tmp / "clean.ps2")}).out);
    for (const char* name : {"clean.ps2", "flipped.ps2"}) {
        const Outcome o = ferry({"--export", "Bob", "--to", arg(tmp / name)});
        EXPECT_EQ(o.exit_code, 0) << name << ": " << o.out;
    }
    EXPECT_EQ(test::read_file(tmp / "flipped.ps2"), test::read_file(tmp / "clean.ps2"));
    EXPECT_EQ(test::read_file(tmp / "flipped.ps2.bak"), flipped);
}

// One flipped bit in a save's data on a card the program made: the import takes the save as it
// was written (it took the flipped byte before, and said nothing).
TEST_F(DamagedCardsE2e, AFlippedDataBitIsCorrectedOnImport) {
    const fs::path card = exported_card("made.ps2");
    Bytes image = test::read_file(card);
    image.at(90 * raw_page + 200) ^= 0x10;
    test::write_file(card, image);
    const Outcome o = ferry({arg(card), "--import", "1", "--name", "Ann"});
    EXPECT_EQ(o.exit_code, 0) << o.out;
    EXPECT_EQ(test::read_file(game / "saves" / "Ann" / "save.dat"), test::game_save(6));

    // Two flipped bits in one chunk cannot be corrected: the save is not ready.
    image.at(90 * raw_page + 201) ^= 0x01;
    test::write_file(card, image);
    const Outcome listed = ferry({"--list", arg(card)});
    EXPECT_NE(listed.out.find("USA save (BASLUS-29174NR2) from card " + arg(card) +
                              ": its data on the card is damaged and cannot be corrected\n"),
              std::string::npos)
        << listed.out;
}

// The main file's chain sent back to its first cluster on a card without ECC that an export
// made: not ready (it was imported with 15,068 wrong bytes), and an export onto the card and a
// delete from it are refused alike, the card untouched.
TEST_F(DamagedCardsE2e, AChainThatRunsIntoAnotherIsRefusedEverywhere) {
    const fs::path card = exported_card("made.mcd");
    Bytes image = test::read_file(card);
    // The FAT lies where the indirect FAT cluster's first word says.
    const std::uint32_t ifc = image.at(cf::sb_ifc_list) | image.at(cf::sb_ifc_list + 1) << 8;
    const std::size_t fat = std::size_t{image.at(ifc * 1024u)} | image.at(ifc * 1024u + 1) << 8;
    put_u32(image, fat * 1024 + 4 * 11, cf::fat_in_use | 1);
    test::write_file(card, image);

    const std::string damage = "its clusters run in a loop: the card is damaged";
    const Outcome listed = ferry({"--list", arg(card)});
    EXPECT_NE(
        listed.out.find("USA save (BASLUS-29174NR2) from card " + arg(card) + ": " + damage + "\n"),
        std::string::npos)
        << listed.out;
    EXPECT_EQ(ferry({arg(card), "--import", "1", "--name", "Ann"}).exit_code, 1);
    EXPECT_FALSE(fs::exists(game / "saves" / "Ann"));

    const Outcome exported = ferry({"--export", "Bob", "--to", arg(card), "--overwrite"});
    EXPECT_EQ(exported.exit_code, 1);
    EXPECT_EQ(exported.out, "Not exported: " + damage + ".\n");
    const Outcome deleted = ferry({"--delete", "BASLUS-29174NR2", "--from", arg(card)});
    EXPECT_EQ(deleted.exit_code, 1);
    EXPECT_EQ(deleted.out, "Not deleted: " + damage + ".\n");
    EXPECT_EQ(test::read_file(card), image);
    EXPECT_FALSE(fs::exists(tmp / "made.mcd.bak"));
}

// An 8 MiB card never formatted, as an emulator makes a new one: listed as an empty card that an
// export formats, and the export does so, keeping the erased card as its backup (it had been
// refused as "neither a PS2 memory card image, a folder, nor ...").
TEST_F(DamagedCardsE2e, AnExportFormatsACardNeverFormatted) {
    const fs::path card = tmp / "Mcd002.ps2";
    const Bytes erased(8650752, 0xFF);
    test::write_file(card, erased);
    const Outcome listed = ferry({"--list", arg(card)});
    EXPECT_NE(listed.out.find(arg(card) +
                              ": an empty card, never formatted: an export onto it formats it "
                              "first\n"),
              std::string::npos)
        << listed.out;
    const Outcome o = ferry({"--export", "Bob", "--to", arg(card)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Exported the profile Bob for USA (SLUS-29174) to " + arg(card) +
                         "; the card's copy as it was is Mcd002.ps2.bak.\n");
    EXPECT_EQ(test::read_file(tmp / "Mcd002.ps2.bak"), erased);
    EXPECT_NE(ferry({"--list", arg(card)}).out.find("   1. USA save (BASLUS-29174NR2)"),
              std::string::npos);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
