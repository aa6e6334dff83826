// PCSX2's folder as the Linux program finds it: under the XDG configuration home.
#include <gtest/gtest.h>

#include <cstdlib>

#include "os/os.h"
#include "sources/default_sources.h"
#include "support/test_files.h"

namespace cardferry {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's duration and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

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
