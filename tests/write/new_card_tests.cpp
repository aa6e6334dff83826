// The export onto a new card: a card image made where nothing was, with the save on it, in the
// form its extension asks for; then the card's life as any card: a second export and a delete
// through the card change, with a backup from then on.
#include "write/new_card.h"

#include <gtest/gtest.h>

#include <cstring>

#include "actions/export_plan.h"
#include "actions/export_target.h"
#include "card/card_formatter.h"
#include "card/card_reader.h"
#include "game/game_discs.h"
#include "os/faults.h"
#include "os/os.h"
#include "os/text.h"
#include "support/found_in.h"
#include "support/outcome_calls.h"
#include "support/test_files.h"
#include "write/delete_save.h"
#include "write/export.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t save_time = 1041292800;

TEST(NewCardForm, EachCardExtensionSaysWhetherTheCardHasEcc) {
    struct Case {
        const char* extension;
        std::optional<bool> ecc;
    };
    const Case cases[] = {
        {".ps2", true},         {".vm2", true},  {".mcd", false},        {".mc2", false},
        {".bin", false},        {".vmc", false}, {".psu", std::nullopt}, {".ps", std::nullopt},
        {".PS2", std::nullopt},  // the caller lower-cases
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(new_card_ecc_for(c.extension), c.ecc) << c.extension;
}

class NewCard : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(
            game, {{"Bob", test::game_save(8), save_time}, {"Ann", test::game_save(9), save_time}});
    }
    bool export_to(const fs::path& target, const std::string& profile, const GameDisc& disc) {
        note = "untouched";
        error.clear();
        return test::export_save({game, profile, disc, target, false, false}, note, error);
    }
    // Every file of the folder but the game folder.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(tmp.path())) {
            if (e.path().filename() != "game") names.push_back(utf8_from_path(e.path().filename()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    std::string note;
    std::string error;
};

TEST_F(NewCard, IsMadeInTheFormItsExtensionSaysAndLivesOnAsAnyCard) {
    struct Case {
        const char* name;
        bool ecc;
    };
    const Case cases[] = {{"Mcd001.ps2", true}, {"card.MCD", false}, {"card.vm2", true},
                          {"card.bin", false},  {"card.vmc", false}, {"card.Mc2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path card = tmp / c.name;
        ASSERT_EQ(target_kind(card), TargetKind::kind_new_card);
        EXPECT_EQ(look_at_target(card).new_card_ecc, std::optional<bool>(c.ecc));
        ASSERT_TRUE(export_to(card, "Bob", game_discs()[0])) << error;
        EXPECT_EQ(note, "untouched");  // no backup: there was no card before
        EXPECT_EQ(files(), std::vector<std::string>{c.name});

        const Bytes made = test::read_file(card);
        ASSERT_EQ(made.size(), c.ecc ? 8650752u : 8388608u);
        CardReader reader(made);
        reader.parse_superblock();
        EXPECT_EQ(reader.geometry().has_ecc(), c.ecc);
        // A freshly formatted card's superblock, the save written on it.
        const Bytes fresh = format_card(c.ecc, save_time);
        EXPECT_EQ(std::memcmp(made.data(), fresh.data(), 512), 0);
        std::vector<SaveFolder> saves = read_card(made);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].name, "BASLUS-29174NR2");
        EXPECT_EQ(saves[0].saved, save_time);
        EXPECT_EQ(saves[0].files.at(0).data, test::game_save(8));

        // Now a card: a second save for another disc, then the first deleted, each with a backup.
        ASSERT_EQ(target_kind(card), TargetKind::kind_card_image);
        ASSERT_TRUE(export_to(card, "Ann", game_discs()[1])) << error;
        EXPECT_EQ(note, "the card's copy as it was is " + std::string(c.name) + ".bak");
        EXPECT_EQ(test::read_file(tmp / (std::string(c.name) + ".bak")), made);
        std::string delete_note;
        ASSERT_TRUE(test::delete_save(test::found_in(card, "BASLUS-29174NR2"), delete_note, error))
            << error;
        EXPECT_EQ(delete_note, "the card's copy as it was is " + std::string(c.name) + ".bak2");
        const Bytes last = test::read_file(card);
        EXPECT_EQ(last.size(), made.size());
        saves = read_card(last);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].name, "BESLES-58246NR2");
        EXPECT_EQ(saves[0].files.at(0).data, test::game_save(9));
        for (const fs::directory_entry& e : fs::directory_iterator(tmp.path())) {
            if (e.path().filename() != "game") fs::remove(e.path());
        }
    }
}

// The no-replace move keeps a file that took the card's name after the target was looked at;
// the export says it is there and leaves nothing of its own.
TEST_F(NewCard, NeverGoesOverAFileThatAppearedMeanwhile) {
    const OutSave save{"BASLUS-29174NR2", save_time, {{"BASLUS-29174NR2", test::game_save(8)}}};
    const fs::path card = tmp / "Mcd001.ps2";
    ASSERT_EQ(target_kind(card), TargetKind::kind_new_card);
    test::write_text(card, "another program's card");
    EXPECT_FALSE(make_new_card(card, save, true, save_time, error));
    EXPECT_EQ(error, utf8_from_path(card) + " is there already");
    EXPECT_EQ(test::read_file(card), test::text_bytes("another program's card"));
    EXPECT_EQ(files(), std::vector<std::string>{"Mcd001.ps2"});
}

TEST_F(NewCard, ASaveTooLargeForACardIsRefusedAndNothingIsMade) {
    const OutSave save{"BASLUS-29174NR2", save_time, {{"BASLUS-29174NR2", Bytes(9u << 20, 1)}}};
    EXPECT_FALSE(make_new_card(tmp / "Mcd001.ps2", save, false, save_time, error));
    EXPECT_EQ(error, "the card has 8134 KB free, the save needs 9219 KB");
    EXPECT_TRUE(files().empty());
}

TEST_F(NewCard, IntoAFolderThatIsNotThereNothingIsMade) {
    const fs::path card = tmp / "no folder" / "Mcd001.ps2";
    EXPECT_FALSE(export_to(card, "Bob", game_discs()[0]));
    EXPECT_EQ(error, "the folder " + utf8_from_path(card.parent_path()) + " does not exist");
    EXPECT_TRUE(files().empty());
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
