// --list --json and --import all --json as a script meets them: the program run as a process,
// its document read back by python's json and held against the listing of the same cards.
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/import_cases.h"
#include "support/mounted_disk.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t jan5 = 1041800040;  // 2003-01-05 20:54 UTC

class ListJsonE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(3)}});
        // A card in a folder whose name is past ASCII, of a ready save, a damaged one and one
        // that Bob has; a folder with no save of the game; a file of no kind.
        fs::create_directories(cards);
        test::CardBuilder card;
        card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", test::game_save(1)}}, jan5);
        card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", Bytes(70000, 0)}}, jan5);
        card.add_folder("BKSLPM-64410NR2", {{"BKSLPM-64410NR2", test::game_save(3)}}, 0);
        test::write_file(cards / "Mcd001.ps2", card.image(true));
        fs::create_directories(tmp / "empty");
        test::write_text(tmp / "notes.txt", "no card");
    }
    std::vector<std::string> listing(const std::vector<std::string>& command) const {
        std::vector<std::string> args{"--game", arg(game), arg(cards / "Mcd001.ps2"),
                                      arg(tmp / "empty"), arg(tmp / "notes.txt")};
        args.insert(args.end(), command.begin(), command.end());
        return args;
    }
    // The python check of a document against a listing; its report, empty when all holds.
    std::string checked(const Outcome& document, const Outcome& text, const std::string& path) {
        test::write_text(tmp / "document.json", document.out);
        test::write_text(tmp / "listing.txt", text.out);
        std::string report;
        const int code = test::run_command(
            {"python3", CARDFERRY_LISTING_ORACLE, (tmp / "document.json").string(),
             (tmp / "listing.txt").string(), path},
            &report);
        return code == 0 ? std::string() : "exit " + std::to_string(code) + ": " + report;
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path cards = tmp /
                     "Gr\xC3\xB6\xC3\x9F"
                     "e Karten \xE2\x82\xAC";
};

TEST_F(ListJsonE2e, TheDocumentSaysWhatTheListingSays) {
    const Outcome document = run(listing({"--list", "--json"}));
    const Outcome text = run(listing({"--list"}));
    EXPECT_EQ(document.exit_code, 0);
    EXPECT_EQ(checked(document, text, arg(cards / "Mcd001.ps2")), "") << document.out;
    // The fields a script reads, as they are: the time in UTC, the disc, the profile that has
    // the save, null for what is not there.
    EXPECT_NE(document.out.find("\"number\": 1, \"title\": \"USA save (BASLUS-29174NR2)\", "
                                "\"folder\": \"BASLUS-29174NR2\", \"disc\": \"usa\", "
                                "\"saved\": \"2003-01-05T20:54:00Z\""),
              std::string::npos)
        << document.out;
    EXPECT_NE(document.out.find("\"disc\": \"korea\", \"saved\": null"), std::string::npos);
    EXPECT_NE(document.out.find("\"profile_has\": \"Bob\""), std::string::npos);
    EXPECT_NE(document.out.find("Gr\\u00f6\\u00dfe Karten \\u20ac"), std::string::npos);
}

TEST_F(ListJsonE2e, AnImportOfEverySaveReportsEachOutcome) {
    const Outcome text = run(listing({"--list"}));
    const Outcome document = run(listing({"--import", "all", "--json"}));
    EXPECT_EQ(document.exit_code, 0);
    // The listing before the import, each save's outcome added to it.
    EXPECT_EQ(checked(document, text, arg(cards / "Mcd001.ps2")), "") << document.out;
    EXPECT_NE(document.out.find("\"import\": {\"result\": \"made\", \"profile\": "
                                "\"US 2003-01-05\", \"error\": null}"),
              std::string::npos)
        << document.out;
    EXPECT_NE(document.out.find("\"import\": {\"result\": \"had_already\", \"profile\": \"Bob\", "
                                "\"error\": null}"),
              std::string::npos);
    EXPECT_NE(document.out.find("\"summary\": {\"made\": 1, \"had_already\": 1, \"failed\": 0}}"),
              std::string::npos);
    EXPECT_EQ(test::read_file(game / "saves" / "US 2003-01-05" / "save.dat"), test::game_save(1));
}

TEST_F(ListJsonE2e, AFailedImportIsInTheDocumentWithExitCode1) {
    fs::remove_all(game / "saves");
    test::write_text(game / "saves", "not a folder");
    const Outcome document = run(listing({"--import", "all", "--json"}));
    EXPECT_EQ(document.exit_code, 1);
    EXPECT_NE(document.out.find("\"import\": {\"result\": \"failed\", \"profile\": null, "
                                "\"error\": \"the folder "),
              std::string::npos)
        << document.out;
    EXPECT_EQ(document.out.find("Made "), std::string::npos);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
