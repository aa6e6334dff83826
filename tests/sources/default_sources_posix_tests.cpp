// PCSX2's folders as the Linux program finds them: under the XDG configuration home, and
// Flathub's sandbox in the home folder.
#include <gtest/gtest.h>

#include "os/os.h"
#include "sources/default_sources.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

using test::ScopedEnv;

// XDG_CONFIG_HOME names the folder that holds PCSX2's own, so "PCSX2" is appended to its value.
TEST(DefaultSourcesOnLinux, LooksInTheXdgConfigurationHome) {
    test::TempFolder tmp;
    fs::create_directories(tmp / "PCSX2" / "memcards");
    test::write_text(tmp / "PCSX2" / "memcards" / "Mcd001.ps2", "x");
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path().c_str());
    EXPECT_EQ(os::pcsx2_folder(), tmp / "PCSX2");
    // HOME is left alone here, so a Flathub folder of the real user may add cards of its own. The
    // card is therefore searched for in the list and the list is not compared whole.
    bool seen = false;
    for (const fs::path& p : find_default_sources().sources)
        seen = seen || p == tmp / "PCSX2" / "memcards" / "Mcd001.ps2";
    EXPECT_TRUE(seen);
}

TEST(DefaultSourcesOnLinux, FallsBackToHomeDotConfig) {
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(os::pcsx2_folder(), fs::path("/home/someone/.config/PCSX2"));
    // The guards are named locals because their values must hold for the checks below them; an
    // unnamed one would end at its own semicolon.
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(os::pcsx2_folder(), fs::path("/home/someone/.config/PCSX2"));
    // XDG_CONFIG_HOME still holds the relative path, so with HOME gone too there is nothing to
    // start from, and the answer is no folder.
    ScopedEnv nohome("HOME", nullptr);
    EXPECT_EQ(os::pcsx2_folder(), std::nullopt);
}

TEST(DefaultSourcesOnLinux, LooksInFlathubsPcsx2AfterTheConfigurationHome) {
    test::TempFolder tmp;
    const fs::path flathub = tmp / "home" / ".var" / "app" / "net.pcsx2.PCSX2" / "config" / "PCSX2";
    fs::create_directories(flathub / "memcards");
    fs::create_directories(tmp / "config" / "PCSX2" / "memcards");
    // The two cards have different names so that the order can be told: the configuration home's
    // Mcd002.ps2 must come before Flathub's Mcd001.ps2, which sorting by name would turn round.
    test::write_text(flathub / "memcards" / "Mcd001.ps2", "x");
    test::write_text(tmp / "config" / "PCSX2" / "memcards" / "Mcd002.ps2", "x");
    ScopedEnv home("HOME", (tmp / "home").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (tmp / "config").c_str());
    EXPECT_EQ(os::pcsx2_flathub_folder(), flathub);
    std::vector<fs::path> pcsx2_cards;
    for (const fs::path& p : find_default_sources().sources) {
        // Files found elsewhere, such as beside the test program, must not disturb the comparison,
        // so only those lying directly in a "memcards" folder are kept.
        if (p.parent_path().filename() == "memcards") pcsx2_cards.push_back(p);
    }
    EXPECT_EQ(pcsx2_cards,
              (std::vector<fs::path>{tmp / "config" / "PCSX2" / "memcards" / "Mcd002.ps2",
                                     flathub / "memcards" / "Mcd001.ps2"}));
    // The configuration home pointed into the sandbox: one folder, looked in once.
    ScopedEnv inside("XDG_CONFIG_HOME", flathub.parent_path().c_str());
    pcsx2_cards.clear();
    for (const fs::path& p : find_default_sources().sources) {
        if (p.parent_path().filename() == "memcards") pcsx2_cards.push_back(p);
    }
    // The parent of the Flathub folder is its "config", and "PCSX2" appended to that is the
    // Flathub folder again. Mcd002.ps2 is gone because nothing points to its folder now.
    EXPECT_EQ(pcsx2_cards, (std::vector<fs::path>{flathub / "memcards" / "Mcd001.ps2"}));
    // Flathub's folder is found from HOME alone: XDG_CONFIG_HOME is still set, yet there is no
    // answer.
    ScopedEnv nohome("HOME", nullptr);
    EXPECT_EQ(os::pcsx2_flathub_folder(), std::nullopt);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
