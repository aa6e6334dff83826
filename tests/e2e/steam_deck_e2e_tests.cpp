// A player's home laid out as on a Steam Deck: the port in Steam's library on the SD card that
// libraryfolders.vdf names, PCSX2's cards in ~/.config/PCSX2 and in Flathub's folder. Both
// programs find the game and the cards by themselves; the Windows one under wine is given the
// home only as wine gives it (WINEHOMEDIR, made by wine from the HOME it is started with).
#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t save_time = 1041759000;

Bytes card_holding(const std::string& folder, std::uint32_t seed) {
    test::CardBuilder card;
    card.add_folder(folder, {{folder, test::game_save(seed)}}, save_time);
    return card.image();
}

class SteamDeckE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(steam / "steamapps" / "common" / "Proton 9.0");
        test::make_game_folder(game);
        test::write_text(steam / "steamapps" / "libraryfolders.vdf",
                         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                             steam.string() + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                             sd.string() + "\"\n\t\t\"label\"\t\t\"\"\n\t}\n}\n");
        // .steam/steam and .steam/root are Steam's links to its own folder.
        fs::create_directories(home / ".steam");
        fs::create_directory_symlink(steam, home / ".steam" / "steam");
        fs::create_directory_symlink(steam, home / ".steam" / "root");
    }
    // The home and nothing else: the XDG variables do not reach the Windows program, and the
    // Linux one finds its configuration folder under the home by itself.
    Outcome ferry(const std::vector<std::string>& args) const {
        return run_without({"XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEHOMEDIR"}, args,
                           {{"HOME", home.string()}});
    }

    test::TempFolder tmp;
    fs::path home = tmp / "home" / "deck";
    fs::path steam = home / ".local" / "share" / "Steam";
    fs::path sd = tmp / "run" / "media" / "mmcblk0p1";
    fs::path game = sd / "steamapps" / "common" / "Roadvex Nightrun 2";
};

TEST_F(SteamDeckE2e, TheGameInTheSdCardsLibraryAndTheHostsPcsx2Cards) {
    const fs::path xdg_card = home / ".config" / "PCSX2" / "memcards" / "Mcd001.ps2";
    const fs::path flathub_card =
        home / ".var" / "app" / "net.pcsx2.PCSX2" / "config" / "PCSX2" / "memcards" / "Mcd002.ps2";
    fs::create_directories(xdg_card.parent_path());
    fs::create_directories(flathub_card.parent_path());
    test::write_file(xdg_card, card_holding("BASLUS-29174NR2", 1));
    test::write_file(flathub_card, card_holding("BESLES-58246NR2", 2));
    // The Flathub folder's settings name the first one's cards too: looked in once. The first
    // one's name a folder of cards on the SD card, as Linux names it (under wine too).
    fs::create_directories(flathub_card.parent_path().parent_path() / "inis");
    test::write_text(flathub_card.parent_path().parent_path() / "inis" / "PCSX2.ini",
                     "[Folders]\nMemoryCards = " + xdg_card.parent_path().string() + "\n");
    const fs::path sd_card = sd / "ps2cards" / "Mcd002.ps2";
    fs::create_directories(sd_card.parent_path());
    test::write_file(sd_card, card_holding("BISLPM-69023NR2", 3));
    fs::create_directories(xdg_card.parent_path().parent_path() / "inis");
    test::write_text(
        xdg_card.parent_path().parent_path() / "inis" / "PCSX2.ini",
        "[Folders]\nMemoryCards = " + (sd / "steamapps" / ".." / "ps2cards/").string() + "\n");

    const Outcome o = ferry({"--list"});
    const std::string time = format_saved_time(save_time);
    EXPECT_EQ(o.exit_code, 0) << o.out;
    EXPECT_EQ(o.out, test::lines({"Game: " + arg(game), "",
                                  "   1. USA save (BASLUS-29174NR2), saved " + time,
                                  "      from card " + arg(xdg_card),
                                  "   2. Asia save (BISLPM-69023NR2), saved " + time,
                                  "      from card " + arg(sd_card),
                                  "   3. Europe save (BESLES-58246NR2), saved " + time,
                                  "      from card " + arg(flathub_card)}));
}

// The port installed by its own setup inside the prefix of a non-Steam game, and no game in
// the libraries; its record as the setup wrote it: as the folders are spelled, in other letter
// case (the path was typed so), and on Z: with a .. in it. The Game line names the folder in
// the program's own form: natively as the disk spells it, under wine as the record does (wine's
// drives have no case).
TEST_F(SteamDeckE2e, TheGameInsideAProtonPrefix) {
    fs::remove_all(game);
    const fs::path prefix = sd / "steamapps" / "compatdata" / "3141592653" / "pfx";
    const fs::path installed = prefix / "drive_c" / "Games" / "Roadvex Nightrun 2";
    test::make_game_folder(installed);
    const std::string on_z = "Z:" + (sd / "steamapps" / "x" / ".." / "compatdata").string();
    struct Case {
        std::string recorded;   // as the registry's file escapes it
        std::string shown_win;  // the Game line of the Windows program, after "Z:<prefix>"
    } cases[] = {
        {"C:\\\\Games\\\\Roadvex Nightrun 2", "\\drive_c\\Games\\Roadvex Nightrun 2"},
        {"c:\\\\games\\\\roadvex nightrun 2\\\\", "\\drive_c\\games\\roadvex nightrun 2"},
        {"", "\\drive_c\\Games\\Roadvex Nightrun 2"},
    };
    for (const Case& c : cases) {
        std::string recorded = c.recorded;
        if (recorded.empty()) {
            recorded = on_z + "/3141592653/pfx/drive_c/Games/Roadvex Nightrun 2";
            std::string escaped;
            for (const char ch : recorded)
                escaped += ch == '/' ? std::string("\\\\") : std::string(1, ch);
            recorded = escaped;
        }
        test::write_text(
            prefix / "user.reg",
            "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0\n\n"
            "#arch=win64\n\n[Software\\\\RVXNR2Port] 1735689600\n#time=1db5b7e0c2a4b6e\n"
            "\"InstallDir\"=\"" +
                recorded + "\"\n");
        const Outcome o = ferry({"--list"});
        EXPECT_EQ(o.exit_code, 0) << o.out;
        const std::string shown = under_wine() ? arg(prefix) + c.shown_win : arg(installed);
        EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "Game: " + shown) << recorded;
    }
}

TEST_F(SteamDeckE2e, APortablePcsx2NamedIsReadAsPcsx2) {
    const fs::path pcsx2 = tmp / "PCSX2 2.2";
    fs::create_directories(pcsx2);
    test::write_text(pcsx2 / "pcsx2-qt.exe", "MZ");
    test::write_text(pcsx2 / "portable.txt", "data\n");
    fs::create_directories(pcsx2 / "data" / "inis");
    test::write_text(pcsx2 / "data" / "inis" / "PCSX2.ini", "[Folders]\nMemoryCards = cards\n");
    const fs::path card = pcsx2 / "data" / "cards" / "Mcd001.ps2";
    fs::create_directories(card.parent_path());
    test::write_file(card, card_holding("BASLUS-29174NR2", 1));

    const Outcome o = ferry({"--list", arg(pcsx2)});
    EXPECT_EQ(o.exit_code, 0) << o.out;
    EXPECT_EQ(o.out, test::lines(
                         {"Game: " + arg(game), "",
                          "   1. USA save (BASLUS-29174NR2), saved " + format_saved_time(save_time),
                          "      from card " + arg(card)}));

    // Its data kept beside its folder, as portable.txt may say: the card's path is shown with
    // the way there taken out.
    test::write_text(pcsx2 / "portable.txt", "../ps2data\n");
    const fs::path beside = tmp / "ps2data" / "memcards" / "Mcd001.ps2";
    fs::create_directories(beside.parent_path());
    test::write_file(beside, card_holding("BESLES-58246NR2", 2));
    const Outcome moved = ferry({"--list", arg(pcsx2)});
    EXPECT_EQ(moved.exit_code, 0) << moved.out;
    EXPECT_EQ(moved.out, test::lines({"Game: " + arg(game), "",
                                      "   1. Europe save (BESLES-58246NR2), saved " +
                                          format_saved_time(save_time),
                                      "      from card " + arg(beside)}));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
