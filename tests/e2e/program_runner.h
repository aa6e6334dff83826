#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace cardferry::e2e {

// The program under test: CARDFERRY_EXE names it; a name ending in .exe is run through wine,
// and so is one ending in .com: the console companion, which runs the cardferry.exe beside it.
struct Outcome {
    int exit_code = -1;
    std::string out;
};

// The usage text as its user reads it (tests/e2e/data/usage.txt, with the version of the build).
std::string usage_as_read();

bool under_wine();
bool through_companion();

// Runs the program with the arguments, standard input empty, standard output captured
// (through a pipe, or a file when `out_file` is given); `env` is added to the environment.
Outcome run(const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env = {},
            const std::filesystem::path& out_file = {});

// As run, with the variables named in `unset` taken out of the environment (DISPLAY, to run
// the Windows program with no screen to ask on).
Outcome run_without(const std::vector<std::string>& unset, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env = {});

// A path as the program is given it and as it prints it: unchanged natively, as drive Z: of
// wine with backslashes for the Windows program.
std::string arg(const std::filesystem::path& path);

// As run, the program started by the command `before` (the program and its arguments come
// last on that command's line): "timeout 60" for a test of what the program must not wait on.
Outcome run_after(const std::vector<std::string>& before, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env = {});

// As run, with a terminal for standard output (a pseudo-terminal that `script` makes, as a
// player's terminal window is): under wine the program's standard output is then a console.
// What the terminal was sent is returned without the codes of the terminal's own that wine's
// console adds (the cursor hidden and shown, a line cleared to its end, a move to the right
// by N columns, which a blank is sent as) and without carriage returns.
Outcome run_in_terminal(const std::vector<std::string>& args);

// Runs a copy of the program placed elsewhere (to test what it finds beside itself).
Outcome run_copy(const std::filesystem::path& copy, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env = {});

// As run_copy, the program started by the command `before` (the program and its arguments
// come last on that command's line): a command that prepares the process, such as unshare.
Outcome run_copy_after(const std::vector<std::string>& before, const std::filesystem::path& copy,
                       const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env = {});

// The command that starts a program as a player's ordinary user would run it, for
// run_copy_after: for root, setpriv without the two capabilities by which root reads, enters
// and writes whatever it likes, so that files' permissions hold; for anyone else nothing.
std::vector<std::string> as_ordinary_user();

// Copies the program under test into `folder`, keeping its file name; returns the copy.
std::filesystem::path copy_program(const std::filesystem::path& folder);

// Starts the program with its output thrown away and returns its process id, for a test that
// ends it from outside; wait_for collects its exit.
int start(const std::vector<std::string>& args);
int wait_for(int pid);

// Runs a helper command of the test's own (wine reg, for example); returns its exit code.
int run_tool(const std::vector<std::string>& argv);

// Starts a helper command of the test's own with its output thrown away and returns its
// process id, for wait_for.
int start_tool(const std::vector<std::string>& argv);

// A helper program of the Windows tests, built beside cardferry.exe in tests/ (empty when the
// program under test is not the Windows one).
std::filesystem::path windows_helper(const std::string& name);

}  // namespace cardferry::e2e
