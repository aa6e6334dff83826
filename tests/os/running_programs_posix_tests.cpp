#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/os.h"
#include "support/test_files.h"

extern char** environ;

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

bool listed(const std::string& name) {
    const std::vector<std::string> names = os::running_program_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Starts a copy of sleep named `name` (its first argument `arg0`), waits until the process
// list names it, ends it, and says whether it was listed while it ran and not after. The name
// is the test folder's own, so no other process on the machine (another run of these tests,
// a real emulator) can stand in for it.
void expect_listed_while_running(const std::string& name, const char* arg0) {
    test::TempFolder tmp;
    const fs::path program = tmp / name;
    fs::copy_file("/bin/sleep", program);
    pid_t pid = 0;
    std::string first = arg0;
    std::string seconds = "30";
    char* argv[] = {first.data(), seconds.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    bool seen = false;
    for (int i = 0; i < 100 && !seen; ++i) {  // until the new process has its name
        seen = listed(name);
        if (!seen) usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(seen) << name;
    EXPECT_FALSE(listed(name)) << name;
}

std::string unique_name(const std::string& stem) {
    test::TempFolder tmp;  // a random name of its own
    return stem + "-" + tmp.path().filename().string();
}

TEST(RunningProgramNames, NameAProcessByItsExecutable) {
    expect_listed_while_running(unique_name("pcsx2-qt"), "pcsx2-qt");
}

// The kernel keeps only the first 15 characters of a program's name in /proc/PID/comm: a
// front end or a build named at length has "pcsx2" further on, and is seen by its executable.
TEST(RunningProgramNames, NameAProcessWhoseNameIsLongerThanTheKernelsShortName) {
    const std::string name = unique_name("my-emulator-frontend-pcsx2");
    ASSERT_GT(name.find("pcsx2"), 15u);
    expect_listed_while_running(name, "frontend");  // not even its arguments name it
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
