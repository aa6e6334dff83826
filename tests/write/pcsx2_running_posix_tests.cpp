#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/test_files.h"
#include "write/safe_write.h"

extern char** environ;

namespace cardferry {
namespace {

namespace fs = std::filesystem;

TEST(Pcsx2Running, SeesAProcessNamedLikeTheEmulator) {
    ASSERT_FALSE(is_pcsx2_running()) << "a PCSX2 is running on this machine already";
    test::TempFolder tmp;
    const fs::path emulator = tmp / "pcsx2-qt";
    fs::copy_file("/bin/sleep", emulator);
    pid_t pid = 0;
    char arg0[] = "pcsx2-qt";
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(posix_spawn(&pid, emulator.c_str(), nullptr, nullptr, argv, environ), 0);
    bool seen = false;
    for (int i = 0; i < 100 && !seen; ++i) {  // until the new process has its name
        seen = is_pcsx2_running();
        if (!seen) usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(is_pcsx2_running());
}

// The kernel keeps only the first 15 characters of a program's name in /proc/PID/comm: a
// front end or a build named at length has "pcsx2" further on, and is seen by its executable.
TEST(Pcsx2Running, SeesAnEmulatorWhoseNameIsLongerThanTheKernelsShortName) {
    ASSERT_FALSE(is_pcsx2_running()) << "a PCSX2 is running on this machine already";
    test::TempFolder tmp;
    const std::string name = "my-emulator-frontend-pcsx2";
    ASSERT_GT(name.find("pcsx2"), 15u);
    const fs::path emulator = tmp / name;
    fs::copy_file("/bin/sleep", emulator);
    pid_t pid = 0;
    char arg0[] = "frontend";  // not even its arguments name it: only its executable does
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(posix_spawn(&pid, emulator.c_str(), nullptr, nullptr, argv, environ), 0);
    bool seen = false;
    for (int i = 0; i < 100 && !seen; ++i) {
        seen = is_pcsx2_running();
        if (!seen) usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(is_pcsx2_running());
}

}  // namespace
}  // namespace cardferry
