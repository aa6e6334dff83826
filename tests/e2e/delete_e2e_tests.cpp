// --delete as its user meets it.
#include <gtest/gtest.h>

#include "card/card_reader.h"
#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

class DeleteE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::CardBuilder card;
        card.add_folder("BESCES-50501REZ", {{"BESCES-50501REZ", Bytes(3072, 9)}}, 1000000000);
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, 0);
        card.add_folder("BESLES-58246RVX6", {{"BESLES-58246RVX6", test::game_save(2)}}, 0);
        original = card.image(true);
        test::write_file(card_path, original);
    }
    // The trash of the Linux program goes where the test can clean it up.
    Outcome del(const std::vector<std::string>& args) {
        return run(args, {{"XDG_DATA_HOME", (trash.path()).string()}});
    }

    test::TempFolder tmp;
    test::TempFolder trash;
    fs::path card_path = tmp / "Mcd001.ps2";
    Bytes original;
};

TEST_F(DeleteE2e, FromACardWithoutAnyGameFolder) {
    const Outcome o = del({"--delete", "BASLUS-29174NR2", "--from", arg(card_path)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Deleted BASLUS-29174NR2 from " + arg(card_path) +
                         "; the card's copy as it was is Mcd001.ps2.bak.\n");
    EXPECT_EQ(test::read_file(tmp / "Mcd001.ps2.bak"), original);
    const std::vector<SaveFolder> left = read_card(test::read_file(card_path));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "BESLES-58246RVX6");
}

TEST_F(DeleteE2e, APreReleaseSaveCanBeDeletedAndAWrongGameFolderDoesNotMatter) {
    const Outcome o = del({"--game", arg(tmp / "nowhere"), "--delete", "BESLES-58246RVX6", "--from",
                           arg(card_path), "--export", "Bob", "--list"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Deleted BESLES-58246RVX6 from " + arg(card_path) +
                         "; the card's copy as it was is Mcd001.ps2.bak.\n");
    EXPECT_EQ(read_card(test::read_file(card_path)).size(), 1u);
}

TEST_F(DeleteE2e, Refusals) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--delete", "BASLUS-29174NR2"}, "Not deleted: name the card with --from.\n"},
        {{"--delete", "baslus-29174nr2", "--from", arg(card_path)},
         "Not deleted: no save in baslus-29174nr2 there.\n"},
        {{"--delete", "BESCES-50501REZ", "--from", arg(card_path)},
         "Not deleted: no save in BESCES-50501REZ there.\n"},
        {{"--delete", "BASLUS-29174NR2", "--from", arg(tmp / "missing.ps2")},
         "Not deleted: no save in BASLUS-29174NR2 there.\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = del(c.args);
        EXPECT_EQ(o.exit_code, 1) << c.out;
        EXPECT_EQ(o.out, c.out);
    }
    EXPECT_EQ(test::read_file(card_path), original);
    EXPECT_FALSE(fs::exists(tmp / "Mcd001.ps2.bak"));
}

TEST_F(DeleteE2e, FromAFolderCardIntoTheRecycleBin) {
    const fs::path cards = tmp / "Mcd002";
    fs::create_directories(cards / "BKSLPM-64410NR2");
    test::write_file(cards / "BKSLPM-64410NR2" / "BKSLPM-64410NR2", test::game_save(3));
    test::write_text(cards / "BKSLPM-64410NR2" / "icon.sys", "icon");
    const Outcome o = del({"--delete", "BKSLPM-64410NR2", "--from", arg(cards)});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, "Deleted BKSLPM-64410NR2 from " + arg(cards) +
                         "; its folder is in the Recycle Bin, which can restore it.\n");
    EXPECT_FALSE(fs::exists(cards / "BKSLPM-64410NR2"));
    EXPECT_TRUE(fs::exists(cards));
}

TEST_F(DeleteE2e, ASaveFileIsLeftToTheSystemsOwnTools) {
    SKIP_WITHOUT_FIXTURES();
    // A save file of the game is needed: a folder card's save written into a .psu by hand is
    // what the export tests cover; here the file's own name in the refusal matters.
    const fs::path psu = tmp / "nightrun.psu";
    {
        Bytes bytes(1536, 0);
        auto entry = [&](std::size_t at, std::uint16_t mode, std::uint32_t length,
                         const char* name) {
            put_u16(bytes, at, mode);
            put_u32(bytes, at + 4, length);
            put_name(bytes, at + 0x40, name);
        };
        entry(0, 0x8427, 3, "BASLUS-29174NR2");
        entry(512, 0x8427, 0, ".");
        entry(1024, 0x8427, 0, "..");
        bytes.resize(1536 + 512, 0);
        entry(1536, 0x8497, 70880, "BASLUS-29174NR2");
        append(bytes, test::game_save());
        test::write_file(psu, bytes);
    }
    const Outcome o = del({"--delete", "BASLUS-29174NR2", "--from", arg(psu)});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(
        o.out,
        "Not deleted: a save file is not deleted here: it is the file nightrun.psu itself.\n");
    EXPECT_TRUE(fs::exists(psu));
}

TEST_F(DeleteE2e, SharkPortAndPs3FilesAreLeftAsTheyAre) {
    const OutSave save{"BASLUS-29174NR2", 0, {{"BASLUS-29174NR2", test::game_save()}}};
    const std::pair<const char*, Bytes> cases[] = {
        {"nightrun.sps", test::make_sps(save)},
        {"nightrun.XPS", test::make_sps(save)},
        {"nightrun.psv", test::make_psv(save)},
    };
    for (const auto& [name, bytes] : cases) {
        const fs::path file = tmp / name;
        test::write_file(file, bytes);
        const Outcome o = del({"--delete", "BASLUS-29174NR2", "--from", arg(file)});
        EXPECT_EQ(o.exit_code, 1);
        EXPECT_EQ(o.out,
                  std::string("Not deleted: a save file is not deleted here: it is the file ") +
                      name + " itself.\n");
        EXPECT_EQ(test::read_file(file), bytes) << name;
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
