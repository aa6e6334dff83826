// The cards on USB sticks and SD cards, found without being named: the program run as a process
// with drives plugged in where the system puts them. Natively they are mounted where the desktop
// mounts them, in a mount namespace of the run's own, so that nothing else on the machine sees
// them (that needs root: elsewhere the test is skipped and says why); under wine they are drive
// letters of the removable type, added to the prefix for the test and taken away after it.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <system_error>

#include "e2e/program_runner.h"
#include "sources/display_text.h"
#include "support/card_builder.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

constexpr std::int64_t save_time = 1041759000;

std::string user_name() {
    const passwd* user = getpwuid(geteuid());
    return user != nullptr ? user->pw_name : "";
}

fs::path wine_prefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && prefix[0] != '\0') return prefix;
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".wine";
}

// Mounts the drives' folders where the desktop and usbmount mount sticks, then starts the
// program: "sh -c SCRIPT sh MOUNT-POINT FOLDER ... -- PROGRAM ARGS". The namespace's own /media
// and /run are empty RAM disks, so the machine's own drives stay out of the test. A folder that
// is not there is mounted as a file, which is no folder to look through: a drive that is gone.
const char* const mount_script = R"sh(PATH=/usr/sbin:/usr/bin:/sbin:/bin:$PATH
set -e
mount -t tmpfs tmpfs /media
mount -t tmpfs tmpfs /run
while [ "$1" != -- ]; do
  mkdir -p "$(dirname "$1")"
  if [ -d "$2" ]; then mkdir "$1"; mount --bind "$2" "$1"
  else : >"$1"; mount --bind /dev/null "$1"; fi
  shift 2
done
shift
exec "$@")sh";

// Drives plugged in for the test, one for each folder given, in order; a folder that is not
// there stands for a drive pulled out.
class PluggedDrives {
  public:
    explicit PluggedDrives(std::vector<fs::path> folders) : folders_(std::move(folders)) {
        if (under_wine()) {
            plug_into_wine();
        } else {
            plug_natively();
        }
    }
    ~PluggedDrives() {
        if (!under_wine() || !plugged_) return;
        // The prefix as it was: a key that a fresh prefix lacks goes again with the values.
        for (std::size_t i = 0; i < folders_.size(); ++i) {
            if (key_was_there_)
                run_tool({"wine", "reg", "delete", drives_key, "/v", letter(i), "/f"});
            std::error_code ec;
            fs::remove(wine_prefix() / "dosdevices" / letter(i), ec);
        }
        if (!key_was_there_) run_tool({"wine", "reg", "delete", drives_key, "/f"});
        restart_wine();
    }
    PluggedDrives(const PluggedDrives&) = delete;
    PluggedDrives& operator=(const PluggedDrives&) = delete;

    // Empty when the drives are there; otherwise why they cannot be, for the skip message.
    const std::string& why_not() const { return why_not_; }

    // A path on drive `i` (its folders after '/') as the program shows it.
    std::string shown(std::size_t i, const std::string& below = "") const {
        if (!under_wine()) return below.empty() ? mount_point(i) : mount_point(i) + "/" + below;
        std::string text = static_cast<char>('R' + i) + std::string(":\\") + below;
        for (char& c : text) {
            if (c == '/') c = '\\';
        }
        return text;
    }

    // With `as_user`, the program runs without root's right to read and enter everything, as
    // a player's ordinary user runs it: what the permissions refuse is refused to it.
    Outcome run(const fs::path& program, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& env,
                bool as_user = false) const {
        const std::vector<std::string> user = as_ordinary_user();
        if (under_wine()) {
            return as_user ? run_copy_after(user, program, args, env)
                           : run_copy(program, args, env);
        }
        std::vector<std::string> before = {"unshare", "--mount", "--propagation", "private", "--",
                                           "sh",      "-c",      mount_script,    "sh"};
        for (std::size_t i = 0; i < folders_.size(); ++i) {
            before.push_back(mount_point(i));
            before.push_back(folders_[i].string());
        }
        before.push_back("--");
        if (as_user) before.insert(before.end(), user.begin(), user.end());
        return run_copy_after(before, program, args, env);
    }

    // The drive's name as the listing says it: "SD CARD", or the letter "S:".
    std::string name(std::size_t i) const {
        if (under_wine()) return static_cast<char>('R' + i) + std::string(":");
        const std::string point = mount_point(i);
        return point.substr(point.rfind('/') + 1);
    }

  private:
    static constexpr const char* drives_key = "HKLM\\Software\\Wine\\Drives";

    // Straight in /media as usbmount mounts, in /run/media/USER as udisks does, with a blank in
    // the drive's label as the kernel's mount table escapes it, in /media/USER, and straight in
    // /run/media as SteamOS before 3.5 mounts a Steam Deck's SD card.
    std::string mount_point(std::size_t i) const {
        const std::string user = user_name();
        const std::string points[] = {"/media/STICK", "/run/media/" + user + "/SD CARD",
                                      "/media/" + user + "/CARD 3", "/run/media/mmcblk0p1"};
        return points[i];
    }

    static std::string letter(std::size_t i) {
        return static_cast<char>('r' + i) + std::string(":");
    }

    void plug_natively() {
        if (folders_.size() > 4) {
            why_not_ = "the test has four mount points";
        } else if (user_name().empty()) {
            why_not_ = "the test's user has no name to mount its drives under";
        } else if (!fs::is_directory("/media") || !fs::is_directory("/run")) {
            why_not_ = "this machine has no /media or /run to mount drives on";
        } else if (run_tool({"unshare", "--mount", "--propagation", "private", "true"}) != 0) {
            why_not_ = "no mount namespace can be made here (it needs root and unshare)";
        }
    }

    // wine takes a letter's type from the registry and its folder from dosdevices, both read
    // when its server starts: the server is started anew after the letters are added.
    void plug_into_wine() {
        const fs::path devices = wine_prefix() / "dosdevices";
        for (std::size_t i = 0; i < folders_.size(); ++i) {
            std::error_code ec;
            if (fs::exists(fs::symlink_status(devices / letter(i), ec)) ||
                run_tool({"wine", "reg", "query", drives_key, "/v", letter(i)}) == 0) {
                why_not_ = "the wine prefix has a drive " + letter(i) + " of its own";
                return;
            }
        }
        key_was_there_ = run_tool({"wine", "reg", "query", drives_key}) == 0;
        plugged_ = true;
        for (std::size_t i = 0; i < folders_.size(); ++i) {
            if (run_tool({"wine", "reg", "add", drives_key, "/v", letter(i), "/t", "REG_SZ", "/d",
                          "floppy", "/f"}) != 0) {
                why_not_ = "wine reg cannot add the drive " + letter(i);
            }
            fs::create_directory_symlink(folders_[i], devices / letter(i));
        }
        restart_wine();
    }

    static void restart_wine() {
        run_tool({"wineserver", "-k"});
        run_tool({"wineserver", "-w"});
    }

    std::vector<fs::path> folders_;
    std::string why_not_;
    bool plugged_ = false;
    bool key_was_there_ = false;
};

// A card with one save of the game on it.
Bytes card_holding(const std::string& folder, std::uint32_t seed, bool ecc = false) {
    test::CardBuilder card;
    card.add_folder(folder, {{folder, test::game_save(seed)}}, save_time);
    return card.image(ecc);
}

// A file at `relative` (folders after '/') under `root`, its folders made first.
void put(const fs::path& root, const std::string& relative, const Bytes& bytes) {
    const fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    test::write_file(file, bytes);
}

class DrivesE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game);
        program = copy_program(tmp / "program");
    }
    // The PCSX2 folder of the Windows program is the wine user's own, which the test leaves
    // alone; natively, PCSX2's folders are looked for in a home of the test's own.
    bool wine_user_has_pcsx2() const {
        if (!under_wine()) return false;
        return fs::exists(wine_prefix() / "drive_c" / "users" / user_name() / "Documents" /
                          "PCSX2");
    }
    Outcome list(const PluggedDrives& drives, bool as_user = false) const {
        return drives.run(
            program, {"--list", "--game", arg(game)},
            {{"HOME", (tmp / "home").string()}, {"XDG_CONFIG_HOME", (tmp / "config").string()}},
            as_user);
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path program;
};

TEST_F(DrivesE2e, TheCardsInTheDevicesFoldersAreListedWithoutBeingNamed) {
    if (wine_user_has_pcsx2()) GTEST_SKIP() << "this wine user has a PCSX2 folder of their own";
    const fs::path stick = tmp / "stick";
    const fs::path sd = tmp / "sd";
    const fs::path third = tmp / "third";
    const fs::path deck_sd = tmp / "deck sd";
    const Bytes noise = test::text_bytes("never read");
    // A stick of Open PS2 Loader that a PS3 exported a save to.
    put(stick, "VMC/OPL.bin", card_holding("BASLUS-29174NR2", 1));
    put(stick, "PS3/EXPORT/PSV/BESLES-58246NR2.psv",
        test::make_psv(OutSave{"BESLES-58246NR2",
                               save_time,
                               {{"BESLES-58246NR2", test::game_save(2)}, {"icon.sys", noise}}}));
    // An SD card of a memory-card emulator that keeps one card per game, and a card of its own
    // kind with a backup beside it.
    put(sd, "MemoryCards/PS2/SLPM-69023/SLPM-69023-1.mcd",
        card_holding("BISLPM-69023NR2", 3, true));
    // A card without the game's saves and a .bin that is no card.
    put(third, "VMC/junk.bin", noise);
    put(third, "MemoryCards/PS2/empty.vmc", test::CardBuilder().image());
    // A Steam Deck's SD card with a memory-card emulator's card on it.
    put(deck_sd, "MemoryCards/PS2/Card1/Card1-1.mcd", card_holding("BKSLPM-64410NR2", 4));
    // What is not looked at: each would show up in the report if it were.
    for (const char* name :
         {"top.ps2", "VMC/notes.txt", "VMC/deeper/deep.bin", "PS3/EXPORT/PSV/also.ps2",
          "PS3/EXPORT/loose.psv", "MemoryCards/PS1/Card1/Card1-1.mcd"})
        put(stick, name, noise);
    for (const char* name : {"MemoryCards/PS2/SLPM-69023/SLPM-69023-1.mcd.bak",
                             "MemoryCards/PS2/SLPM-69023/deeper/x.mcd", "MemoryCards/loose.mcd"})
        put(sd, name, noise);

    const PluggedDrives drives({stick, sd, third, deck_sd});
    if (!drives.why_not().empty()) GTEST_SKIP() << drives.why_not();
    const Outcome o = list(drives);
    const std::string time = format_saved_time(save_time);
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(
        o.out,
        test::lines({
            "Game: " + arg(game),
            "",
            "   1. USA save (BASLUS-29174NR2), saved " + time,
            "      from card " + drives.shown(0, "VMC/OPL.bin"),
            "   2. Europe save (BESLES-58246NR2), saved " + time,
            "      from PS3 save file " + drives.shown(0, "PS3/EXPORT/PSV/BESLES-58246NR2.psv"),
            "   3. Asia save (BISLPM-69023NR2), saved " + time,
            "      from card " + drives.shown(1, "MemoryCards/PS2/SLPM-69023/SLPM-69023-1.mcd"),
            "   4. Korea save (BKSLPM-64410NR2), saved " + time,
            "      from card " + drives.shown(3, "MemoryCards/PS2/Card1/Card1-1.mcd"),
            "",
            "  Also looked at:",
            "    - " + drives.shown(2, "VMC/junk.bin") +
                ": not a memory card or a save file this program knows",
            "    - card " + drives.shown(2, "MemoryCards/PS2/empty.vmc") +
                ": no Nightrun 2 save in it",
        }));

    // A card found on a drive imports as any other.
    const Outcome imported = drives.run(
        program, {"--import", "3", "--name", "Asia", "--game", arg(game)},
        {{"HOME", (tmp / "home").string()}, {"XDG_CONFIG_HOME", (tmp / "config").string()}});
    EXPECT_EQ(imported.exit_code, 0) << imported.out;
    EXPECT_EQ(test::read_file(game / "saves" / "Asia" / "save.dat"), test::game_save(3));
}

// A Steam Deck's SD card where SteamOS before 3.5 mounts it, /run/media/mmcblk0p1, which wine
// gives no letter of its own: the Windows program finds its cards through the host's mount
// table and wine's drive Z:. wine's server opens the files for the program, so it must run
// where the card is mounted: the program is given a prefix of its own (links to the test
// run's), whose server starts inside the card's mount namespace. (Natively the card is one of
// the drives of the test above.)
TEST_F(DrivesE2e, UnderWineASteamDecksSdCardIsFoundThroughTheHostsMountTable) {
    if (!under_wine()) GTEST_SKIP() << "natively the test above mounts the card there";
    if (wine_user_has_pcsx2()) GTEST_SKIP() << "this wine user has a PCSX2 folder of their own";
    if (run_tool({"unshare", "--mount", "--propagation", "private", "true"}) != 0)
        GTEST_SKIP() << "no mount namespace can be made here (it needs root and unshare)";
    const fs::path sd = tmp / "deck sd";
    put(sd, "MemoryCards/PS2/Card1/Card1-1.mcd", card_holding("BKSLPM-64410NR2", 4));
    const fs::path prefix = tmp / "prefix";
    fs::create_directories(prefix);
    for (const fs::directory_entry& entry : fs::directory_iterator(wine_prefix()))
        fs::create_symlink(entry.path(), prefix / entry.path().filename());
    const std::string point = "/run/media/mmcblk0p1";
    std::vector<std::string> before = {"unshare",   "--mount", "--propagation", "private", "--",
                                       "sh",        "-c",      mount_script,    "sh",      point,
                                       sd.string(), "--"};
    // The prefix's server goes with the program, before the test's folder does.
    for (const char* then :
         {"sh", "-c", "code=0; \"$@\" || code=$?; wineserver -k; exit $code", "sh"})
        before.emplace_back(then);
    const Outcome o = run_copy_after(before, program, {"--list", "--game", arg(game)},
                                     {{"WINEPREFIX", prefix.string()},
                                      {"HOME", (tmp / "home").string()},
                                      {"XDG_CONFIG_HOME", (tmp / "config").string()}});
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out,
              test::lines({
                  "Game: " + arg(game),
                  "",
                  "   1. Korea save (BKSLPM-64410NR2), saved " + format_saved_time(save_time),
                  "      from card Z:\\run\\media\\mmcblk0p1\\MemoryCards\\PS2\\Card1\\Card1-1.mcd",
              }));
}

// A drive pulled out while it is looked through is one line of the report, and the listing
// goes on with the other drives.
TEST_F(DrivesE2e, ADriveThatIsGoneIsOneLineAndNeverAStop) {
    if (wine_user_has_pcsx2()) GTEST_SKIP() << "this wine user has a PCSX2 folder of their own";
    const fs::path stick = tmp / "stick";
    put(stick, "VMC/OPL.bin", card_holding("BASLUS-29174NR2", 1));
    const PluggedDrives drives({tmp / "pulled out", stick});
    if (!drives.why_not().empty()) GTEST_SKIP() << drives.why_not();
    const Outcome o = list(drives);
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out,
              test::lines({
                  "Game: " + arg(game),
                  "",
                  "   1. USA save (BASLUS-29174NR2), saved " + format_saved_time(save_time),
                  "      from card " + drives.shown(1, "VMC/OPL.bin"),
                  "",
                  "  Also looked at:",
                  "    - " + drives.shown(0) + ": the drive went away while it was looked through",
              }));
}

// The layouts players' drives come in, each with the listing beside it, the program run as an
// ordinary user: every folder readable; one folder that may not be read; a drive that may not
// be entered; and in each, a drive pulled out. A stick of Open PS2 Loader with a huge file among
// its cards, and an SD card of a memory-card emulator with eight empty channels on Card1, a save on
// Card2, and per-game cards numbered past 9 (listed as numbers, on every file system).
TEST_F(DrivesE2e, EveryLayoutOfTheDrivesGivesItsListing) {
    if (wine_user_has_pcsx2()) GTEST_SKIP() << "this wine user has a PCSX2 folder of their own";
    const fs::path stick = tmp / "stick";
    const fs::path sd = tmp / "sd";
    put(stick, "VMC/OPL.bin", card_holding("BISLPM-69023NR2", 6));
    put(stick, "VMC/huge.vmc", {});
    fs::resize_file(stick / "VMC" / "huge.vmc", std::uintmax_t{2} << 30);  // sparse
    // Made in the reverse of the listing's order: tmpfs lists the newest first.
    put(sd, "MemoryCards/PS2/SLUS-29174/SLUS-29174-10.mcd", card_holding("BASLUS-29174NR2", 5));
    put(sd, "MemoryCards/PS2/SLUS-29174/SLUS-29174-2.mcd", card_holding("BASLUS-29174NR2", 4));
    put(sd, "MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd", card_holding("BASLUS-29174NR2", 3));
    put(sd, "MemoryCards/PS2/Card2/Card2-1.mcd", card_holding("BESLES-58246NR2", 2));
    for (int channel = 8; channel >= 1; --channel)
        put(sd, "MemoryCards/PS2/Card1/Card1-" + std::to_string(channel) + ".mcd",
            test::CardBuilder().image());

    const std::string time = format_saved_time(save_time);
    const auto save = [&](int n, const std::string& title, const std::string& from) {
        return std::vector<std::string>{"  " + std::string(n < 10 ? " " : "") + std::to_string(n) +
                                            ". " + title + ", saved " + time,
                                        "      from card " + from};
    };
    const auto separated = [](std::string text) {
        if (under_wine()) {
            for (char& c : text) {
                if (c == '/') c = '\\';
            }
        }
        return text;
    };
    // The system's words, the same from the C runtimes of both programs.
    const std::string denied = std::generic_category().message(EACCES);
    struct Layout {
        const char* what;
        fs::path shut;                       // made unreadable, or nothing
        std::vector<int> saves;              // which of the five saves below are listed
        std::vector<std::string> looked_at;  // the lines under "Also looked at:", by key
    };
    // A third drive is pulled out in every layout: it gives its one line and nothing else.
    const std::vector<Layout> layouts = {
        {"every folder readable", {}, {0, 1, 2, 3, 4}, {"gone", "huge", "8 cards"}},
        {"one folder that may not be read",
         sd / "MemoryCards" / "PS2" / "Card2",
         {0, 2, 3, 4},
         {"Card2", "gone", "huge", "8 cards"}},
        {"a drive that may not be entered", sd, {0}, {"SD shut", "gone", "huge"}},
    };
    // Plugged once for every layout: under wine each plugging starts wine's server anew.
    const PluggedDrives drives({stick, sd, tmp / "pulled out"});
    if (!drives.why_not().empty()) GTEST_SKIP() << drives.why_not();
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // Each save's title and card.
        const std::pair<std::string, std::string> all_saves[] = {
            {"Asia save (BISLPM-69023NR2)", drives.shown(0, "VMC/OPL.bin")},
            {"Europe save (BESLES-58246NR2)", drives.shown(1, "MemoryCards/PS2/Card2/Card2-1.mcd")},
            {"USA save (BASLUS-29174NR2)",
             drives.shown(1, "MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd")},
            {"USA save (BASLUS-29174NR2)",
             drives.shown(1, "MemoryCards/PS2/SLUS-29174/SLUS-29174-2.mcd")},
            {"USA save (BASLUS-29174NR2)",
             drives.shown(1, "MemoryCards/PS2/SLUS-29174/SLUS-29174-10.mcd")},
        };
        const std::map<std::string, std::string> lines = {
            {"huge",
             drives.shown(0, "VMC/huge.vmc") + ": larger than any memory card (2147483648 bytes)"},
            {"8 cards", "8 cards on " + drives.name(1) + " (" + separated("MemoryCards/PS2/Card1") +
                            ") hold no Nightrun 2 save"},
            {"Card2", separated("MemoryCards/PS2/Card2") + " on " + drives.name(1) +
                          " cannot be read (" + denied + ")"},
            {"SD shut", drives.shown(1) + ": the drive cannot be opened (" + denied + ")"},
            {"gone", drives.shown(2) + ": the drive went away while it was looked through"},
        };
        std::vector<std::string> expected = {"Game: " + arg(game), ""};
        int number = 0;
        for (int k : layout.saves) {
            const auto& [title, from] = all_saves[k];
            const std::vector<std::string> two = save(++number, title, from);
            expected.insert(expected.end(), two.begin(), two.end());
        }
        expected.push_back("");
        expected.push_back("  Also looked at:");
        for (const std::string& key : layout.looked_at)
            expected.push_back("    - " + lines.at(key));

        if (!layout.shut.empty()) fs::permissions(layout.shut, fs::perms::none);
        const Outcome o = list(drives, true);
        if (!layout.shut.empty()) fs::permissions(layout.shut, fs::perms::owner_all);
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.out, test::lines(expected));
    }
}

// MemCard PRO2's folders on an SD card: a game's cards in PS2/<game ID> and the ordinary ones in
// PS2/MemoryCard1, each card's line naming its channel, with the name the device gives it
// beside it (MemCard PRO2's name.txt, an SD2PSX-style device's CardX.ini); its empty channels
// are one line, as any device's.
TEST_F(DrivesE2e, MemCardPro2sCardsAreListedWithTheirNames) {
    if (wine_user_has_pcsx2()) GTEST_SKIP() << "this wine user has a PCSX2 folder of their own";
    const fs::path sd = tmp / "pro";
    put(sd, "PS2/SLUS-29174/SLUS-29174-2.mc2", card_holding("BASLUS-29174NR2", 2));
    put(sd, "PS2/SLUS-29174/name.txt", test::text_bytes("Roadvex: Nightrun 2\r\n"));
    put(sd, "PS2/MemoryCard1/MemoryCard1-1.mc2", card_holding("BESLES-58246NR2", 3));
    for (int channel = 2; channel <= 4; ++channel)
        put(sd, "PS2/MemoryCard1/MemoryCard1-" + std::to_string(channel) + ".mc2",
            test::CardBuilder().image());
    put(sd, "MemoryCards/PS2/Card1/Card1-3.mcd", card_holding("BKSLPM-64410NR2", 4));
    put(sd, "MemoryCards/PS2/Card1/Card1.ini",
        test::text_bytes("[Settings]\n3=not a name\n[ChannelName]\n1=Racing\n3=Kim's\n"));

    const PluggedDrives drives({sd});
    if (!drives.why_not().empty()) GTEST_SKIP() << drives.why_not();
    const Outcome o = list(drives);
    const std::string time = format_saved_time(save_time);
    std::string folder = "PS2/MemoryCard1";
    if (under_wine()) folder = "PS2\\MemoryCard1";
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.out, test::lines({
                         "Game: " + arg(game),
                         "",
                         "   1. Korea save (BKSLPM-64410NR2), saved " + time,
                         "      from card " + drives.shown(0, "MemoryCards/PS2/Card1/Card1-3.mcd") +
                             " (\"Kim's\")",
                         "   2. Europe save (BESLES-58246NR2), saved " + time,
                         "      from card " + drives.shown(0, "PS2/MemoryCard1/MemoryCard1-1.mc2"),
                         "   3. USA save (BASLUS-29174NR2), saved " + time,
                         "      from card " + drives.shown(0, "PS2/SLUS-29174/SLUS-29174-2.mc2") +
                             " (\"Roadvex: Nightrun 2\")",
                         "",
                         "  Also looked at:",
                         "    - 3 cards on " + drives.name(0) + " (" + folder +
                             ") hold no Nightrun 2 save",
                     }));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
