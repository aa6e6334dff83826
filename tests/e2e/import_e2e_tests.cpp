// --import as its user meets it: the program run as a process, the profile it leaves compared.
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {

namespace fs = std::filesystem;

class ImportE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game);
        test::CardBuilder card;
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, 0);
        card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", Bytes(70000, 0)}}, 0);
        card.add_folder("BKSLPM-64410NR2", {{"BKSLPM-64410NR2", test::game_save(3)}}, 1041292800);
        test::write_file(tmp / "Mcd001.ps2", card.image(true));
    }
    Outcome import(const std::string& number, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--game", arg(game), arg(tmp / "Mcd001.ps2"), "--import",
                                      number};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    std::string last_line(const std::string& out) const {
        const std::size_t end =
            out.size() > 1 ? out.rfind('\n', out.size() - 2) : std::string::npos;
        return end == std::string::npos ? out : out.substr(end + 1);
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
};

TEST_F(ImportE2e, NumbersCountReadySavesOnly) {
    const Outcome o = import("2", {"--name", "Kim"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(last_line(o.out), "Made the profile Kim.\n");
    EXPECT_EQ(o.out.rfind("Game: " + arg(game) + "\n\n   1. USA save", 0), 0u) << o.out;
    EXPECT_EQ(test::read_file(game / "saves" / "Kim" / "save.dat"), test::game_save(3));
}

TEST_F(ImportE2e, ANameIsCleanedBeforeUse) {
    const Outcome o = import("1", {"--name", "  Bob."});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(last_line(o.out), "Made the profile Bob.\n");
    EXPECT_EQ(test::read_file(game / "saves" / "Bob" / "save.dat"), test::game_save(1));
    EXPECT_EQ(
        std::distance(fs::directory_iterator(game / "saves" / "Bob"), fs::directory_iterator()), 1);
}

TEST_F(ImportE2e, Refusals) {
    struct Case {
        std::string number;
        std::vector<std::string> more;
        std::string last;
    };
    const Case cases[] = {
        {"0", {"--name", "Bob"}, "There is no save number 0.\n"},
        {"-3", {"--name", "Bob"}, "There is no save number -3.\n"},
        {"3", {"--name", "Bob"}, "There is no save number 3.\n"},
        {"x", {"--name", "Bob"}, "There is no save number 0.\n"},
        {"1", {}, "A profile needs a name.\n"},
        {"1",
         {"--name", "a:b"},
         "Letters, digits and plain signs only (not < > : \" / \\ | ? *).\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = import(c.number, c.more);
        EXPECT_EQ(o.exit_code, 1) << c.last;
        EXPECT_EQ(last_line(o.out), c.last);
    }
    EXPECT_FALSE(fs::exists(game / "saves"));
}

TEST_F(ImportE2e, AnExistingProfileIsNeverWrittenTo) {
    fs::create_directories(game / "saves" / "bob");
    test::write_text(game / "saves" / "bob" / "save.dat", "mine");
    const Outcome o = import("1", {"--name", "Bob"});
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(last_line(o.out),
              "There is a profile of that name. Its save stays as it is: choose another name.\n");
    EXPECT_EQ(test::read_file(game / "saves" / "bob" / "save.dat"), test::text_bytes("mine"));
}

}  // namespace
}  // namespace cardferry::e2e
