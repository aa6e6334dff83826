/*
 * Runs the program that CARDFERRY_EXE names, or a helper command, as a child process and hands
 * back its exit code and standard output. The run and run_copy variants go through run_program_at,
 * which builds the command line and environment, and then through spawn_and_wait, which starts the
 * child, collects its output and turns its wait status into a number. run_in_terminal and run_tool
 * call spawn_and_wait directly. start and start_tool return while the child still runs, so a later
 * wait_for must collect it. No state is kept between calls: the environment variable is read again
 * whenever the program's path is needed.
 */
#include "e2e/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace cardferry::e2e {

namespace fs = std::filesystem;

namespace {

std::string program() {
    const char* exe = std::getenv("CARDFERRY_EXE");
    // An empty value counts as unset, so a blank variable fails here with a clear message and not
    // later as a failed start.
    if (exe == nullptr || exe[0] == '\0') throw std::runtime_error("CARDFERRY_EXE is not set");
    return exe;
}

// Copies this process's environment without the variables in env and unset, then appends env. A
// name in both lists therefore ends up set, because unset filters only the inherited entries.
std::vector<std::string> environment_with(
    const std::vector<std::pair<std::string, std::string>>& env,
    const std::vector<std::string>& unset = {}) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // The "=" belongs to the match: LANG drops "LANG=C" but keeps "LANGUAGE=en".
        for (const auto& [k, v] : env)
            replaced = replaced || entry.rfind(k + "=", 0) == 0;
        for (const std::string& k : unset)
            replaced = replaced || entry.rfind(k + "=", 0) == 0;
        if (!replaced) out.push_back(entry);
    }
    for (const auto& [k, v] : env)
        out.push_back(k + "=" + v);
    return out;
}

// Spawns argv with standard output going to `out_fd`; returns the exit code.
int spawn_and_wait(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   int out_fd, std::string* captured, int read_fd) {
    // With read_fd at -1 the output goes straight to out_fd, which stays the caller's to close,
    // and captured is not touched. With a pipe's read end, captured must point to a string, and
    // both ends are closed here once the child has started.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    // The child inherits the pipe's descriptors. Its copy of the read end is closed so that the
    // pipe does not keep a reader in the very process that writes to it.
    if (read_fd >= 0) posix_spawn_file_actions_addclose(&actions, read_fd);
    // The arrays hold pointers into the strings of argv and env, which must outlive the spawn
    // call. Both lists end with a null pointer, as posix_spawnp requires.
    std::vector<char*> cargv;
    for (const std::string& a : argv)
        cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    std::vector<char*> cenv;
    for (const std::string& e : env)
        cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    if (read_fd < 0) {
        while (waitpid(pid, &status, 0) < 0) {
        }
    } else {
        // Read while the program runs, and stop once it has ended: processes it started (wine
        // starts its services on first use) may hold the pipe open long after.
        close(out_fd);
        // The end of the pipe is reported only when every writer has closed it, so this process
        // gives up its own write end first. The read end must not block: the inner loop reads
        // until nothing is left, and would otherwise hang on a pipe that a surviving grandchild
        // keeps open.
        fcntl(read_fd, F_SETFL, fcntl(read_fd, F_GETFL) | O_NONBLOCK);
        char buffer[4096];
        bool ended = false;
        for (;;) {
            pollfd p{read_fd, POLLIN, 0};
            // Waits at most 20 ms, so the child's end is noticed even when no output arrives and
            // the pipe stays open.
            poll(&p, 1, 20);
            ssize_t n = 0;
            while ((n = read(read_fd, buffer, sizeof buffer)) > 0)
                captured->append(buffer, std::size_t(n));
            if (n == 0 || ended) break;  // end of the pipe, or everything after the end drained
            // Checked after reading, not before: when the child is found to have ended, the loop
            // makes one more pass, which picks up what was written between the last read and the
            // exit.
            ended = waitpid(pid, &status, WNOHANG) == pid;
        }
        close(read_fd);
        // The pipe can close before the child has ended, or before its end was seen. The child is
        // then still to be collected, and status is not yet filled in.
        if (!ended) {
            while (waitpid(pid, &status, 0) < 0) {
            }
        }
    }
    // A death by signal is reported as a shell does: signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

namespace {

// The text must be longer than the ending, so a bare ".exe" does not match.
bool ends_with(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string usage_as_read() {
    std::ifstream file(CARDFERRY_USAGE_TEXT, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("cannot read ") + CARDFERRY_USAGE_TEXT);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool under_wine() {
    return ends_with(program(), ".exe") || ends_with(program(), ".com");
}

bool through_companion() {
    return ends_with(program(), ".com");
}

namespace {

// Builds the line as before, then wine if needed, then exe and args. Whether wine is used follows
// from the name in CARDFERRY_EXE and not from exe, so a copy is run the same way as the program it
// was made from.
Outcome run_program_at(const std::string& exe, const std::vector<std::string>& args,
                       std::vector<std::pair<std::string, std::string>> env,
                       const fs::path& out_file, const std::vector<std::string>& unset = {},
                       const std::vector<std::string>& before = {}) {
    std::vector<std::string> argv = before;
    if (under_wine()) {
        argv.push_back("wine");
        // wine converts the arguments from the locale's encoding: make it UTF-8.
        env.emplace_back("LANG", "C.UTF-8");
        env.emplace_back("LC_ALL", "C.UTF-8");
        env.emplace_back("WINEDEBUG", "-all");
    }
    argv.push_back(exe);
    argv.insert(argv.end(), args.begin(), args.end());
    const std::vector<std::string> full_env = environment_with(env, unset);

    const auto run_once = [&] {
        Outcome outcome;
        // O_TRUNC empties the file on each run, so after a second try it holds that run's output
        // alone. The text is read back only after the child has ended.
        if (!out_file.empty()) {
            const int fd = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            outcome.exit_code = spawn_and_wait(argv, full_env, fd, nullptr, -1);
            close(fd);
            std::ifstream in(out_file, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            outcome.out = s.str();
            return outcome;
        }
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe");
        outcome.exit_code = spawn_and_wait(argv, full_env, fds[1], &outcome.out, fds[0]);
        return outcome;
    };
    Outcome outcome = run_once();
    // The program never ends with 1 without saying why. Under wine, on a busy machine, a run now
    // and then ended so at once, before the program could have started (twice in six runs of
    // the whole test run): such a run is tried once more, and said to have been, so that a
    // program that really ends so still fails its test.
    if (under_wine() && outcome.exit_code == 1 && outcome.out.empty()) {
        std::cerr << "wine ended " << exe << " with 1 and no output; running it once more\n";
        outcome = run_once();
    }
    return outcome;
}

}  // namespace

Outcome run(const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env, const fs::path& out_file) {
    return run_program_at(program(), args, env, out_file);
}

Outcome run_without(const std::vector<std::string>& unset, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env) {
    return run_program_at(program(), args, env, {}, unset);
}

Outcome run_after(const std::vector<std::string>& before, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env) {
    return run_program_at(program(), args, env, {}, {}, before);
}

namespace {

// The text as one word of sh's command line.
std::string shell_quoted(const std::string& text) {
    // Within single quotes sh takes everything literally except the quote itself. Each one closes
    // the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The text a terminal shows for what it was sent, for the codes wine's console sends: ESC [
// ? 25 l and h (the cursor hidden, shown), ESC [ K (the line cleared to its end), ESC [ N C
// (N columns to the right: N blanks, on a line that was cleared), carriage returns.
std::string without_terminal_codes(const std::string& sent) {
    std::string out;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] == '\r') continue;
        // An escape character that does not begin ESC [ is kept as ordinary text.
        if (sent[i] != '\x1b' || i + 1 >= sent.size() || sent[i + 1] != '[') {
            out += sent[i];
            continue;
        }
        // Moves end over the parameters to the letter that closes the code. For ESC [ 3 C, the
        // count is "3" and three blanks are written; with no count it is one blank. Codes with
        // other letters leave nothing behind.
        std::size_t end = i + 2;
        while (end < sent.size() && (std::isdigit(static_cast<unsigned char>(sent[end])) ||
                                     sent[end] == '?' || sent[end] == ';'))
            ++end;
        // A code cut off by the end of the text has no closing letter, and is dropped.
        if (end >= sent.size()) break;
        if (sent[end] == 'C') {
            const std::string count = sent.substr(i + 2, end - i - 2);
            out.append(count.empty() ? 1 : std::stoul(count), ' ');
        }
        // Stops on the closing letter, which the loop's own increment then steps over.
        i = end;
    }
    return out;
}

}  // namespace

Outcome run_in_terminal(const std::vector<std::string>& args) {
    // The settings are part of the command that script hands to the shell, so they apply to the
    // program and not to script itself.
    std::string command = "LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all";
    if (under_wine()) command += " wine";
    command += " " + shell_quoted(program());
    for (const std::string& a : args)
        command += " " + shell_quoted(a);
    Outcome o;
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    // With -e, script returns the exit status of its command, so the program's code comes through.
    // Its own record of the session goes to /dev/null, and the output is taken from its standard
    // output.
    o.exit_code = spawn_and_wait({"script", "-qfec", command, "/dev/null"}, environment_with({}),
                                 fds[1], &o.out, fds[0]);
    o.out = without_terminal_codes(o.out);
    return o;
}

Outcome run_copy(const fs::path& copy, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env) {
    return run_program_at(copy.string(), args, env, {});
}

Outcome run_copy_after(const std::vector<std::string>& before, const fs::path& copy,
                       const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env) {
    return run_program_at(copy.string(), args, env, {}, {}, before);
}

std::vector<std::string> as_ordinary_user() {
    if (geteuid() != 0) return {};
    // Root regains capabilities at exec only within the bounding set, so taking these two out of
    // it keeps them from the started program. The "--" ends setpriv's options; what follows is the
    // command.
    return {"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
}

fs::path copy_program(const fs::path& folder) {
    const fs::path exe = program();
    // The folder must exist before the copy, and overwrite_existing lets a test copy into the same
    // folder again.
    fs::create_directories(folder);
    const fs::path copy = folder / exe.filename();
    fs::copy_file(exe, copy, fs::copy_options::overwrite_existing);
    // The companion starts the program that lies beside it.
    if (through_companion())
        fs::copy_file(fs::path(exe).replace_extension(".exe"), folder / "cardferry.exe",
                      fs::copy_options::overwrite_existing);
    return copy;
}

std::string arg(const fs::path& path) {
    if (!under_wine()) return path.string();
    // The path is made absolute first, because Z: stands for the root of the file system: /tmp/a
    // becomes Z:\tmp\a.
    std::string text = "Z:" + fs::absolute(path).string();
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

int start(const std::vector<std::string>& args) {
    std::vector<std::string> argv{program()};
    argv.insert(argv.end(), args.begin(), args.end());
    return start_tool(argv);
}

// The child gets this process's environment unchanged, and its standard error is not redirected,
// so its messages still appear in the test's output.
int start_tool(const std::vector<std::string>& argv) {
    std::vector<char*> cargv;
    for (const std::string& a : argv)
        cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// The pid must be a child of this process that has not been collected yet, as start and start_tool
// return it. The result is formed as in spawn_and_wait, so a test that kills the program with
// signal 9 sees 137.
int wait_for(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The last line gets its newline too: {"a", "b"} gives "a\nb\n", and an empty list gives empty
// text.
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each)
        text += line + "\n";
    return text;
}

fs::path windows_helper(const std::string& name) {
    if (!under_wine()) return {};
    return fs::path(program()).parent_path() / "tests" / name;
}

int run_tool(const std::vector<std::string>& argv) {
    // Standard output is thrown away, so only the exit code tells how the tool fared. The
    // descriptor is closed here because spawn_and_wait leaves it open when no pipe is read.
    int fd = open("/dev/null", O_WRONLY);
    const int code = spawn_and_wait(argv, environment_with({}), fd, nullptr, -1);
    close(fd);
    return code;
}

}  // namespace cardferry::e2e
