// PCSX2's folder as the Linux program finds it: under the XDG configuration home.
#include <gtest/gtest.h>

#include "os/os.h"
#include "sources/default_sources.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

namespace cardferry {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

TEST(DefaultSourcesOnLinux, LooksInTheXdgConfigurationHome) {
    test::TempFolder tmp;
    fs::create_directories(tmp / "PCSX2" / "memcards");
    test::write_text(tmp / "PCSX2" / "memcards" / "Mcd001.ps2", "x");
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path().c_str());
    EXPECT_EQ(os::pcsx2_folder(), tmp / "PCSX2");
    bool seen = false;
    for (const fs::path& p : default_sources())
        seen = seen || p == tmp / "PCSX2" / "memcards" / "Mcd001.ps2";
    EXPECT_TRUE(seen);
}

TEST(DefaultSourcesOnLinux, FallsBackToHomeDotConfig) {
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(os::pcsx2_folder(), fs::path("/home/someone/.config/PCSX2"));
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(os::pcsx2_folder(), fs::path("/home/someone/.config/PCSX2"));
    ScopedEnv nohome("HOME", nullptr);
    EXPECT_EQ(os::pcsx2_folder(), std::nullopt);
}

}  // namespace
}  // namespace cardferry
