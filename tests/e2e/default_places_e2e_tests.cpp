// What the program finds by itself in the places it looks in without being told: every kind of
// card beside it, and in PCSX2's folder the cards but not the backups it keeps of them.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "e2e/program_runner.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t save_time = 1041759000;

// A card holding one save of the game in each of the folders named.
Bytes card_holding(const std::vector<std::string>& folders, bool ecc = false) {
    test::CardBuilder card;
    std::uint32_t seed = 1;
    for (const std::string& folder : folders)
        card.add_folder(folder, {{folder, test::game_save(seed++)}}, save_time);
    return card.image(ecc);
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class DefaultPlacesE2e : public ::testing::Test {
  protected:
    void SetUp() override { test::make_game_folder(game); }

    // PCSX2's folder as the program under test finds it: natively in the configuration home the
    // test gives it, for the Windows program in the wine user's Documents (shown on drive C:).
    fs::path pcsx2() const {
        if (!under_wine()) return tmp / "config" / "PCSX2";
        const char* prefix = std::getenv("WINEPREFIX");
        return fs::path(prefix != nullptr ? prefix : "") / "drive_c" / "users" / user() /
               "Documents" / "PCSX2";
    }
    std::string shown_in_pcsx2(const std::string& below) const {
        if (!under_wine()) return arg(pcsx2() / below);
        std::string text = "C:\\users\\" + user() + "\\Documents\\PCSX2\\" + below;
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }
    static std::string user() {
        const passwd* entry = getpwuid(getuid());
        return entry != nullptr ? entry->pw_name : "";
    }
    std::vector<std::pair<std::string, std::string>> homes() const {
        return {{"HOME", (tmp / "home").string()}, {"XDG_CONFIG_HOME", (tmp / "config").string()}};
    }
    Outcome ferry(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--game", arg(game)});
        return run(args, homes());
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
};

// After a delete from a card in PCSX2's folder the old card's saves are not offered again from
// its backup (where a second delete would back the backup up); named, a backup is read as the
// card it is.
TEST_F(DefaultPlacesE2e, ACardsBackupsInPcsx2sFolderAreNoSourcesOfTheirOwn) {
    if (fs::exists(pcsx2())) GTEST_SKIP() << "this user has a PCSX2 folder of their own";
    const fs::path card = pcsx2() / "memcards" / "Mcd001.ps2";
    fs::create_directories(card.parent_path());
    test::write_file(card, card_holding({"BASLUS-29174NR2", "BESLES-58246NR2"}));
    const std::string time = format_saved_time(save_time);
    const std::string header = "Game: " + arg(game);

    Outcome o = ferry({"--delete", "BESLES-58246NR2", "--from", arg(card)});
    EXPECT_EQ(o.exit_code, 0) << o.out;
    o = ferry({"--list"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({header, "", "   1. USA save (BASLUS-29174NR2), saved " + time,
                                  "      from card " + shown_in_pcsx2("memcards/Mcd001.ps2")}));

    o = ferry({"--delete", "BASLUS-29174NR2", "--from", arg(card)});
    EXPECT_EQ(o.exit_code, 0) << o.out;
    o = ferry({"--list"});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({header, "", "", "  Also looked at:",
                                  "    - card " + shown_in_pcsx2("memcards/Mcd001.ps2") +
                                      ": no Nightrun 2 save in it",
                                  "", "  No save to import."}));

    const fs::path first = pcsx2() / "memcards" / "Mcd001.ps2.bak";
    const fs::path second = pcsx2() / "memcards" / "Mcd001.ps2.bak2";
    o = ferry({"--list", arg(first), arg(second)});
    fs::remove_all(pcsx2());
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({header, "", "   1. USA save (BASLUS-29174NR2), saved " + time,
                                  "      from card " + arg(first),
                                  "   2. Europe save (BESLES-58246NR2), saved " + time,
                                  "      from card " + arg(first),
                                  "   3. USA save (BASLUS-29174NR2), saved " + time,
                                  "      from card " + arg(second)}));
}

TEST_F(DefaultPlacesE2e, EveryKindOfCardBesideTheProgramIsLookedIn) {
    if (under_wine() && fs::exists(pcsx2()))
        GTEST_SKIP() << "this user has a PCSX2 folder of their own";
    const fs::path folder = tmp / "program";
    const fs::path program = copy_program(folder);
    struct Beside {
        const char* name;
        const char* title;
        Bytes bytes;
    };
    const Beside cards[] = {
        {"OPL.bin", "USA save (BASLUS-29174NR2)", card_holding({"BASLUS-29174NR2"})},
        {"tool.VMC", "Europe save (BESLES-58246NR2)", card_holding({"BESLES-58246NR2"})},
        {"PS3.vm2", "Asia save (BISLPM-69023NR2)", card_holding({"BISLPM-69023NR2"}, true)},
    };
    for (const Beside& c : cards)
        test::write_file(folder / c.name, c.bytes);
    test::write_text(folder / "junk.bin", "no card");
    test::write_file(folder / "OPL.bin.bak", card_holding({"BKSLPM-64410NR2"}));

    const Outcome o = run_copy(program, {"--list", "--game", arg(game)}, homes());
    EXPECT_EQ(o.exit_code, 0);
    const std::string time = format_saved_time(save_time);
    for (const Beside& c : cards) {
        EXPECT_NE(o.out.find(". " + std::string(c.title) + ", saved " + time +
                             "\n      from card " + arg(folder / c.name) + "\n"),
                  std::string::npos)
            << o.out;
    }
    EXPECT_NE(o.out.find("\n  Also looked at:\n    - " + arg(folder / "junk.bin") +
                         ": not a memory card or a save file this program knows\n"),
              std::string::npos)
        << o.out;
    EXPECT_EQ(count_of(o.out, "      from "), 3u) << o.out;
    EXPECT_EQ(count_of(o.out, "    - "), 1u) << o.out;
    EXPECT_EQ(o.out.find("Korea"), std::string::npos) << o.out;
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
