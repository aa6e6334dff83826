// An export that cannot be written says the real cause: a folder that is not there, a folder
// the user may not write in (with the system's reason), a disk that takes no writes. The
// program's temporary file, which the user never asked for, is never what a refusal names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>
#include <system_error>

#include "e2e/program_runner.h"
#include "support/card_builder.h"
#include "support/mounted_disk.h"
#include "support/test_files.h"

namespace cardferry::e2e {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

// What is in a folder and below it, as paths below it.
std::vector<std::string> contents(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
        names.push_back(it->path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class ExportRefusalsE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(6), 1041292800}});
        program = copy_program(tmp / "program");
    }
    // As a player's ordinary user runs it: without root's right to write anywhere.
    Outcome export_to(const fs::path& target) const {
        return run_copy_after(as_ordinary_user(), program,
                              {"--game", arg(game), "--export", "Bob", "--to", arg(target)});
    }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path program;
};

TEST_F(ExportRefusalsE2e, EachRefusalNamesTheRealCause) {
    const fs::path nowhere = tmp / "nowhere";
    const fs::path locked = tmp / "locked";
    const fs::path disk = tmp / "locked SD";
    fs::create_directories(locked);
    const Bytes card = test::CardBuilder().image(true);
    std::string why_no_disk;
    std::unique_ptr<test::MountedDisk> mounted = test::mount_tmpfs(disk, "12m", why_no_disk);
    if (mounted) {
        test::write_file(disk / "Mcd001.ps2", card);
        // The lock switch of an SD card: the file system takes no writes from now on.
        if (test::run_command({"mount", "-o", "remount,ro", disk.string()}) != 0)
            why_no_disk = "the RAM disk cannot be made read-only here";
    }
    const std::string denied = std::generic_category().message(EACCES);
    const std::string read_only = std::generic_category().message(EROFS);
    struct Refusal {
        const char* what;
        fs::path to;
        std::string sentence;
        fs::path untouched;  // the folder that must be as it was after the refusal
        bool by_permissions = false;
        bool on_disk = false;
    };
    const Refusal refusals[] = {
        {"a save file into a folder that is not there", nowhere / "bob.psu",
         "Not exported: the folder " + arg(nowhere) + " does not exist.", tmp / "program"},
        {"a new card into a folder that is not there", nowhere / "SLUS-29174-1.mcd",
         "Not exported: the folder " + arg(nowhere) + " does not exist.", tmp / "program"},
        {"a save file into a folder the user may not write in", locked / "bob.max",
         "Not exported: cannot write in " + arg(locked) + ": " + denied + ".", locked, true},
        {"a new card there", locked / "Nightrun.ps2",
         "Not exported: cannot write in " + arg(locked) + ": " + denied + ".", locked, true},
        {"a card on a disk that takes no writes", disk / "Mcd001.ps2",
         "Not exported: Mcd001.ps2 is on a read-only disk (nothing was changed).", disk, false,
         true},
        {"a save file onto that disk", disk / "bob.cbs",
         "Not exported: cannot write in " + arg(disk) + ": " + read_only + ".", disk, false, true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        if (r.by_permissions && under_wine()) continue;  // wine's server opens with its rights
        if (r.on_disk && !why_no_disk.empty()) {
            std::cout << "[ skipped ] " << r.what << ": " << why_no_disk << "\n";
            continue;
        }
        if (r.on_disk && under_wine()) continue;  // wine knows no read-only volumes of Z:
        const std::vector<std::string> before = contents(r.untouched);
        if (r.by_permissions)
            fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        const Outcome o = export_to(r.to);
        if (r.by_permissions) fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(o.exit_code, 1);
        EXPECT_EQ(o.out, r.sentence + "\n");
        EXPECT_EQ(contents(r.untouched), before);
        EXPECT_FALSE(fs::exists(nowhere));
    }
    if (mounted) {
        EXPECT_EQ(test::read_file(disk / "Mcd001.ps2"), card);
    }
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry::e2e
