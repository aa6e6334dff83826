/*
 * Checks the search for the game on a Linux host, first in the Steam libraries and then through
 * the registries of wine prefixes. Host builds a small Unix file system in a test folder, and its
 * home() gives the search a from_unix function that maps Unix paths into it. Each test lays out
 * lists, registries and game folders, runs steam_libraries or find_game_on_host, and turns the
 * results back into Unix paths with unix_of. An empty string there means that nothing was found.
 */
#include "port/steam_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "os/text.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// A Linux host laid out inside a test's folder: its Unix root is `root`, the user's home
// /home/deck, and a Unix path is reached inside the root, as wine reaches it through drive Z:.
struct Host {
    test::TempFolder tmp;
    // Members are set up in the order they are declared, so tmp must stay above root, which is
    // made from it.
    fs::path root = tmp / "root";

    // Puts a Unix path under root part by part. The path must start with a slash, as the first
    // character is skipped unseen. Empty parts are dropped, so "/run/media//mmcblk0p1/" and
    // "/run/media/mmcblk0p1" give the same folder, and "/" gives root itself.
    fs::path at(const std::string& unix_path) const {
        fs::path out = root;
        std::size_t start = 1;
        while (start <= unix_path.size()) {
            std::size_t end = unix_path.find('/', start);
            if (end == std::string::npos) end = unix_path.size();
            if (end > start) out /= path_from_utf8(unix_path.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    HostHome home(std::optional<std::string> wine_prefix = std::nullopt) const {
        HostHome h;
        h.home = at("/home/deck");
        if (wine_prefix) h.wine_prefix = at(*wine_prefix);
        // The function keeps a pointer to this Host, so the HostHome must not be used after the
        // Host is gone.
        h.from_unix = [this](const std::string& unix_path) -> std::optional<fs::path> {
            return at(unix_path);
        };
        return h;
    }
    // The Unix path of a path inside the root, to compare results in one table.
    std::string unix_of(const fs::path& path) const {
        // The search answers with an empty path when it finds nothing; a relative path made from
        // that would not compare as "".
        if (path.empty()) return "";
        // This works on the text of the path alone and follows no links, so a result reached by a
        // link keeps the link's name.
        std::string text = utf8_from_path(path.lexically_relative(root));
        std::replace(text.begin(), text.end(), '\\', '/');
        return "/" + text;
    }
    void folder(const std::string& unix_path) const { fs::create_directories(at(unix_path)); }
    void file(const std::string& unix_path, const std::string& text) const {
        fs::create_directories(at(unix_path).parent_path());
        test::write_text(at(unix_path), text);
    }
    void game(const std::string& unix_path) const { test::make_game_folder(at(unix_path)); }
};

// Writes a libraryfolders.vdf in which each library is a numbered block with its path inside. The
// paths go in without escapes, so they must hold no quotes or backslashes.
std::string library_list(const std::vector<std::string>& paths) {
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + paths[i] +
                "\"\n\t\t\"label\"\t\t\"\"\n\t}\n";
    }
    return text + "}\n";
}

constexpr const char* deck_steam = "/home/deck/.local/share/Steam";
constexpr const char* sd_card = "/run/media/mmcblk0p1";

// Each root is tried alone on a fresh host and without a library list: a root is a library by
// itself, and the game in its steamapps/common is found.
TEST(SteamSearch, TheGameInEachSteamRoot) {
    for (const char* root :
         {"/home/deck/.local/share/Steam", "/home/deck/.steam/steam", "/home/deck/.steam/root",
          "/home/deck/.var/app/com.valvesoftware.Steam/.local/share/Steam",
          "/home/deck/.var/app/com.valvesoftware.Steam/data/Steam",
          "/home/deck/snap/steam/common/.local/share/Steam"}) {
        Host host;
        host.folder("/home/deck/.steam");  // a home with a Steam folder that is no root
        const std::string game = std::string(root) + "/steamapps/common/Roadvex Nightrun 2";
        host.game(game);
        const HostHome home = host.home();
        std::vector<std::string> libraries;
        for (const fs::path& library : steam_libraries(home))
            libraries.push_back(host.unix_of(library));
        // Exactly one library is expected, so neither the bare .steam folder nor a root that is
        // not there may be listed.
        EXPECT_EQ(libraries, std::vector<std::string>{root});
        EXPECT_EQ(host.unix_of(find_game_on_host(home)), game) << root;
    }
}

// The expected libraries are in search order: a root, then what its list adds, then the next root.
// The first library that holds the game decides the result.
TEST(SteamSearch, Libraries) {
    struct Case {
        const char* what;
        // Writing a list also creates its root, so a root without an entry here is missing from
        // the host.
        std::vector<std::pair<std::string, std::string>> lists;  // root, the paths it names
        std::vector<std::string> games;
        std::vector<std::string> libraries;
        std::string game;
    };
    // These are strings and not character pointers, so that the pointers deck_steam and sd_card
    // can be joined to them with a plus sign.
    const std::string common = "/steamapps/common/";
    const std::string vdf = "/steamapps/libraryfolders.vdf";
    const std::string flathub = "/home/deck/.var/app/com.valvesoftware.Steam/data/Steam";
    // In the row of a library named twice, the first list gives the SD card in two spellings and
    // the second list repeats both earlier libraries, so three remain. In the damaged list, the
    // comment swallows the rest of the line and the outer brace is never closed; /mnt/a is then
    // left out although a game is there. In the older form only the key "1" names a library, and
    // the keys made of words are passed over.
    const Case cases[] = {
        {"one library, the game not in it",
         {{deck_steam, library_list({deck_steam})}},
         {},
         {deck_steam},
         ""},
        {"the SD card that the list names",
         {{deck_steam, library_list({deck_steam, sd_card})}},
         {sd_card + common + "RVXNR2"},
         {deck_steam, sd_card},
         sd_card + common + "RVXNR2"},
        {"in name order the first folder that is the game's, the first library first",
         {{deck_steam, library_list({deck_steam, sd_card})}},
         {sd_card + common + "A", deck_steam + common + "Roadvex 2",
          deck_steam + common + "Roadvex 1"},
         {deck_steam, sd_card},
         deck_steam + common + "Roadvex 1"},
        {"a library named twice, by two roots and in two spellings",
         {{deck_steam, library_list({deck_steam, sd_card, "/run/media//mmcblk0p1/"})},
          {flathub, library_list({flathub, sd_card, deck_steam})}},
         {flathub + common + "Roadvex"},
         {deck_steam, sd_card, flathub},
         flathub + common + "Roadvex"},
        {"a damaged list, and the next root's list still read",
         {{deck_steam, "\"libraryfolders\" { \"0\" { \"path\" \"/mnt/a\" } // end\n"},
          {flathub, library_list({"/mnt/b"})}},
         {"/mnt/a" + common + "Roadvex", "/mnt/b" + common + "Roadvex"},
         {deck_steam, flathub, "/mnt/b"},
         "/mnt/b" + common + "Roadvex"},
        {"the list as Steam wrote it before 2021, each library a number's value",
         {{deck_steam,
           "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1614895420\"\n"
           "\t\"ContentStatsID\"\t\t\"-4526589016217069484\"\n\t\"1\"\t\t\"" +
               std::string(sd_card) + "\"\n}\n"}},
         {sd_card + common + "Roadvex"},
         {deck_steam, sd_card},
         sd_card + common + "Roadvex"},
        {"a named library that is not there, and a relative path",
         {{deck_steam, library_list({"/mnt/gone", "mnt/b", sd_card})}},
         {sd_card + common + "Roadvex"},
         {deck_steam, sd_card},
         sd_card + common + "Roadvex"},
    };
    for (const Case& c : cases) {
        Host host;
        for (const auto& [root, list] : c.lists)
            host.file(root + vdf, list);
        for (const std::string& game : c.games)
            host.game(game);
        // This folder sorts before the games beside it but has no marker files, so the search must
        // test each folder and go on.
        host.folder(deck_steam + common + "0 not the game");
        host.folder(sd_card);  // an SD card in its slot, with or without games
        const HostHome home = host.home();
        std::vector<std::string> libraries;
        for (const fs::path& library : steam_libraries(home))
            libraries.push_back(host.unix_of(library));
        EXPECT_EQ(libraries, c.libraries) << c.what;
        EXPECT_EQ(host.unix_of(find_game_on_host(home)), c.game) << c.what;
    }
}

// A library that a link leads to as well (the SD card linked into the home, and the list
// naming both): looked in once, as it was first reached.
TEST(SteamSearch, ALibraryReachedByALinkIsLookedInOnce) {
    Host host;
    host.folder(sd_card);
    // The folder that will hold the link has to exist before the link is made.
    host.folder("/home/deck");
    std::error_code made;
    fs::create_directory_symlink(host.at(sd_card), host.at("/home/deck/sd"), made);
    // Both checks are needed: the call can report no error and still leave no link.
    if (made || !fs::is_symlink(host.at("/home/deck/sd")))
        GTEST_SKIP() << "no symbolic link can be made here (under wine create_symlink makes none)";
    // The link comes before the card it leads to, so the library keeps the link's path and the
    // card's own path is dropped as a repeat.
    host.file(std::string(deck_steam) + "/steamapps/libraryfolders.vdf",
              library_list({deck_steam, "/home/deck/sd", sd_card}));
    std::vector<std::string> libraries;
    for (const fs::path& library : steam_libraries(host.home()))
        libraries.push_back(host.unix_of(library));
    EXPECT_EQ(libraries, (std::vector<std::string>{deck_steam, "/home/deck/sd"}));
}

// The value is put in as it stands, so the caller supplies its quotes and its type, as in
// str(2):"...".
std::string user_reg(const std::string& value) {
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
           "#arch=win64\n\n[Software\\\\RVXNR2Port] 1735689600\n#time=1db5b7e0c2a4b6e\n"
           "\"InstallDir\"=" +
           value + "\n";
}

// No row puts a game in a library's steamapps/common, so whatever is found came from a registry
// record. The prefixes in the libraries' compatdata folders come first, then WINEPREFIX if it is
// set, or else .wine in the home.
TEST(SteamSearch, Prefixes) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> registries;  // prefix, its user.reg
        std::vector<std::string> games;
        std::optional<std::string> wine_prefix;
        std::string game;
        // Where names have no case (the Windows program), the folder as the record spells it,
        // where that is not as the disk does.
        std::string game_as_recorded = "";
    };
    // Proton keeps one prefix for each game, in the folder pfx under a numbered folder here.
    const std::string proton = std::string(deck_steam) + "/steamapps/compatdata/";
    const std::string sd_proton = std::string(sd_card) + "/steamapps/compatdata/";
    // C: is drive_c inside the prefix and Z: is the Unix root. The order goes by the prefix's name
    // and not by the recorded path: 3000 with C:\B wins over 4000 with C:\A. The dots are resolved
    // in the text, since no folder Old exists to step back from: C:\Games\.\Old\..\RVX is
    // Games/RVX. In Z:\..\opt\x\..\rvx the first step up stays at the root and the second cancels
    // x, which leaves /opt/rvx.
    const Case cases[] = {
        {"C: inside the prefix",
         {{proton + "3000/pfx", user_reg("\"C:\\\\Games\\\\Roadvex\"")}},
         {proton + "3000/pfx/drive_c/Games/Roadvex"},
         std::nullopt,
         proton + "3000/pfx/drive_c/Games/Roadvex"},
        {"Z: at the Unix root, in a prefix of the SD card's library",
         {{sd_proton + "3000/pfx", user_reg("\"z:\\\\opt\\\\rvx\\\\\"")}},
         {"/opt/rvx"},
         std::nullopt,
         "/opt/rvx"},
        {"an expandable string is not the port's record",
         {{proton + "3000/pfx", user_reg("str(2):\"C:\\\\Games\\\\Roadvex\"")}},
         {proton + "3000/pfx/drive_c/Games/Roadvex"},
         std::nullopt,
         ""},
        {"prefixes in name order, a file that is not a registry passed over",
         {{proton + "2000/pfx", std::string("\0\1\2\3 binary", 11)},
          {proton + "3000/pfx", user_reg("\"C:\\\\B\"")},
          {proton + "4000/pfx", user_reg("\"C:\\\\A\"")}},
         {proton + "3000/pfx/drive_c/B", proton + "4000/pfx/drive_c/A"},
         std::nullopt,
         proton + "3000/pfx/drive_c/B"},
        {"a record that names no game's folder passed over, then the home's .wine",
         {{proton + "3000/pfx", user_reg("\"C:\\\\nothing\"")},
          {"/home/deck/.wine", user_reg("\"C:\\\\Program Files\\\\Roadvex\"")}},
         {"/home/deck/.wine/drive_c/Program Files/Roadvex"},
         std::nullopt,
         "/home/deck/.wine/drive_c/Program Files/Roadvex"},
        {"WINEPREFIX in place of the home's .wine",
         {{"/home/deck/.wine", user_reg("\"C:\\\\A\"")},
          {"/home/deck/games", user_reg("\"C:\\\\B\"")}},
         {"/home/deck/.wine/drive_c/A", "/home/deck/games/drive_c/B"},
         "/home/deck/games",
         "/home/deck/games/drive_c/B"},
        {"a record in other letter case than the disk's folders, as the setup was typed to",
         {{proton + "3000/pfx", user_reg("\"c:\\\\games\\\\roadvex nightrun 2\\\\\"")}},
         {proton + "3000/pfx/drive_c/Games/Roadvex Nightrun 2"},
         std::nullopt,
         proton + "3000/pfx/drive_c/Games/Roadvex Nightrun 2",
         proton + "3000/pfx/drive_c/games/roadvex nightrun 2"},
        {"a record with . and .. in it",
         {{proton + "3000/pfx", user_reg("\"C:\\\\Games\\\\.\\\\Old\\\\..\\\\RVX\"")}},
         {proton + "3000/pfx/drive_c/Games/RVX"},
         std::nullopt,
         proton + "3000/pfx/drive_c/Games/RVX"},
        {"Z: with a .. in it, and one above the root, which Windows takes as the root",
         {{proton + "4000/pfx", user_reg("\"Z:\\\\..\\\\opt\\\\x\\\\..\\\\rvx\"")}},
         {"/opt/rvx"},
         std::nullopt,
         "/opt/rvx"},
        {"a path that is no drive's",
         {{proton + "3000/pfx", user_reg("\"\\\\\\\\server\\\\rvx\"")}},
         {},
         std::nullopt,
         ""},
    };
    for (const Case& c : cases) {
        Host host;
        // The SD card is always named, so that a prefix in its compatdata can be found; in rows
        // that put nothing on the card, the library is missing and is dropped.
        host.file(std::string(deck_steam) + "/steamapps/libraryfolders.vdf",
                  library_list({deck_steam, sd_card}));
        for (const auto& [prefix, registry] : c.registries)
            host.file(prefix + "/user.reg", registry);
        for (const std::string& game : c.games)
            host.game(game);
        std::string game = c.game;
#ifdef _WIN32
        // The Windows program opens the recorded spelling directly and returns it, so there the
        // result differs from the disk's in letter case.
        if (!c.game_as_recorded.empty()) game = c.game_as_recorded;
#endif
        EXPECT_EQ(host.unix_of(find_game_on_host(host.home(c.wine_prefix))), game) << c.what;
    }
}

// Drives other than C: and Z: are links in the prefix's dosdevices folder, each named by its
// letter and a colon.
TEST(SteamSearch, AnotherDriveOfThePrefix) {
    Host host;
    const std::string prefix = "/home/deck/.wine";
    host.file(prefix + "/user.reg", user_reg("\"D:\\\\Roadvex\""));
    host.game("/mnt/games/Roadvex");
    host.folder(prefix + "/dosdevices");
    std::string found;
#ifdef _WIN32
    // The Windows program cannot name the link "d:" (its paths take that for a drive): the
    // record is not followed, and nothing of this program's own D: drive is looked at.
    found = host.unix_of(find_game_on_host(host.home()));
    EXPECT_EQ(found, "");
#else
    fs::create_directory_symlink(host.at("/mnt/games"), host.at(prefix + "/dosdevices/d:"));
    found = host.unix_of(find_game_on_host(host.home()));
    // The result goes through the link and is not turned into /mnt/games/Roadvex.
    EXPECT_EQ(found, prefix + "/dosdevices/d:/Roadvex");
#endif
}

// With no home set, both searches must come back empty and not look under some relative path.
TEST(SteamSearch, NoHomeNoSearch) {
    HostHome nobody;
    nobody.from_unix = [](const std::string&) { return std::optional<fs::path>(); };
    EXPECT_TRUE(steam_libraries(nobody).empty());
    EXPECT_TRUE(wine_prefixes(nobody, {}).empty());
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
