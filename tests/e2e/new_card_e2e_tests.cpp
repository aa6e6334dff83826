// --export onto a new card as its user meets it: a path where nothing is, named as a card image,
// becomes a card with the save on it, in the form its extension asks for; the card then takes a
// second save and a delete as any card does, with its backups, and lists and imports back.
#include <gtest/gtest.h>

#include "card/card_reader.h"
#include "e2e/program_runner.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

class NewCardE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(6), 1041292800},
                                      {"Ann", test::game_save(7), 1041292800}});
    }
    Outcome ferry(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", arg(game)});
        return run(args);
    }
    std::vector<std::string> left() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(tmp.path())) {
            if (e.path().filename() != "game") names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
};

TEST_F(NewCardE2e, MadeWithTheSaveThenChangedAsAnyCard) {
    struct Case {
        const char* name;
        std::uintmax_t size;
    };
    const Case cases[] = {{"Mcd001.ps2", 8650752}, {"Mcd002.MCD", 8388608}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path card = tmp / c.name;
        const std::string name = c.name;
        Outcome o = ferry({"--export", "Bob", "--to", arg(card)});
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.out, "Made the new card " + arg(card) +
                             " with the profile Bob for USA (SLUS-29174).\n");
        EXPECT_EQ(fs::file_size(card), c.size);
        EXPECT_EQ(left(), std::vector<std::string>{name});  // no backup, no temporary file
        const Bytes made = test::read_file(card);

        o = ferry({"--export", "Ann", "--to", arg(card), "--disc", "korea"});
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.out, "Exported the profile Ann for Korea (SLPM-64410) to " + arg(card) +
                             "; the card's copy as it was is " + name + ".bak.\n");
        EXPECT_TRUE(test::read_file(tmp / (name + ".bak")) == made);

        o = run({"--delete", "BASLUS-29174NR2", "--from", arg(card)});
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.out, "Deleted BASLUS-29174NR2 from " + arg(card) +
                             "; the card's copy as it was is " + name + ".bak2.\n");

        o = ferry({"--list", arg(card)});
        EXPECT_NE(o.out.find("   1. Korea save (BKSLPM-64410NR2), saved "), std::string::npos)
            << o.out;
        EXPECT_EQ(o.out.find("USA save"), std::string::npos) << o.out;
        const std::vector<SaveFolder> saves = read_card(test::read_file(card));
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].files.at(0).data, test::game_save(7));
        EXPECT_EQ(fs::file_size(card), c.size);
        for (const std::string& f : left())
            fs::remove(tmp / f);
    }
}

// A path of another extension keeps its meaning, and a card image's name where a file is
// already is that file, never replaced by a new card.
TEST_F(NewCardE2e, OnlyACardsNameWhereNothingIsMakesACard) {
    test::write_text(tmp / "notes.ps2", "not a card");
    struct Case {
        std::string target;
        std::string out;
    };
    const std::string neither =
        " is neither a PS2 memory card image, a folder, nor a .psu, .max or .cbs file to make.\n";
    const Case cases[] = {
        {arg(tmp / "new.ps3"), "Not exported: " + arg(tmp / "new.ps3") + neither},
        {arg(tmp / "notes.ps2"), "Not exported: " + arg(tmp / "notes.ps2") + neither},
    };
    for (const Case& c : cases) {
        const Outcome o = ferry({"--export", "Bob", "--to", c.target});
        EXPECT_EQ(o.exit_code, 1);
        EXPECT_EQ(o.out, c.out);
    }
    EXPECT_EQ(test::read_file(tmp / "notes.ps2"), test::text_bytes("not a card"));
    EXPECT_EQ(left(), std::vector<std::string>{"notes.ps2"});
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
