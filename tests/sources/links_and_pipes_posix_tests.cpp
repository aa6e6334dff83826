// What is named like a file but is none: links that lead nowhere, and pipes, which the program
// must never wait on (a pipe is opened only when something writes into it).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <system_error>

#include "sources/default_sources.h"
#include "sources/open_source.h"
#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// Runs `look` for at most five seconds. Past that, what it waits on is let go (a writer opens
// each pipe and closes it again, so the reader sees its end) and the test fails.
template <class Result>
Result within_time(const std::vector<fs::path>& pipes, std::function<Result()> look) {
    std::future<Result> result = std::async(std::launch::async, std::move(look));
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the look waited for a pipe";
        while (result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            for (const fs::path& pipe : pipes) {
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        }
    }
    return result.get();
}

struct Scan {
    std::vector<Found> found;
    std::vector<LookedAt> looked_at;
};

TEST(LinksAndPipes, ASourceThatIsNoFileSaysWhatItIs) {
    test::TempFolder tmp;
    fs::create_symlink("loopdir", tmp / "loopdir");
    fs::create_symlink("nowhere.ps2", tmp / "dangling.ps2");
    ASSERT_EQ(::mkfifo((tmp / "pipe.ps2").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string reason;
    } cases[] = {
        {"loopdir", "cannot be read (" + std::generic_category().message(ELOOP) + ")"},
        {"dangling.ps2", "cannot be read (it is a link to something that is not there)"},
        {"pipe.ps2", "cannot be read (it is a pipe or a device, not a file)"},
        {"missing.ps2", "cannot be read"},
    };
    for (const Case& c : cases) {
        const Scan s = within_time<Scan>({tmp / "pipe.ps2"}, [&] {
            Scan out;
            open_source(tmp / c.name, out.found, out.looked_at);
            return out;
        });
        EXPECT_TRUE(s.found.empty()) << c.name;
        ASSERT_EQ(s.looked_at.size(), 1u) << c.name;
        EXPECT_EQ(s.looked_at[0].reason, c.reason) << c.name;
    }
}

// PCSX2's settings files replaced by pipes: they name no folder, and the cards of its own
// memcards folder are still found, at once.
TEST(LinksAndPipes, SettingsFilesThatArePipesAreNeverWaitedOn) {
    test::TempFolder tmp;
    const fs::path pcsx2 = tmp / "PCSX2";
    fs::create_directories(pcsx2 / "inis");
    fs::create_directories(pcsx2 / "memcards");
    test::write_text(pcsx2 / "memcards" / "Mcd001.ps2", "x");
    const std::vector<fs::path> pipes = {pcsx2 / "inis" / "PCSX2.ini",
                                         pcsx2 / "inis" / "PCSX2_ui.ini"};
    for (const fs::path& pipe : pipes)
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<fs::path> sources = within_time<std::vector<fs::path>>(
        pipes, [&] { return default_sources_in(fs::path(), pcsx2); });
    EXPECT_EQ(sources, (std::vector<fs::path>{pcsx2 / "memcards" / "Mcd001.ps2"}));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
