// cardferry.com, the program's console companion. cardferry.exe is built for the GUI
// subsystem, and cmd and PowerShell wait for no such program: the prompt comes back at once
// and the exit code is lost. Typed as `cardferry`, the shell finds this console program first
// (PATHEXT lists .COM before .EXE); it starts cardferry.exe from its own folder with the same
// arguments and the same standard handles, waits for it and ends with its exit code.
// windows.h first: the other system headers need its types.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "os/owned_win32.h"
#include "os/process_command_line.h"

namespace {

using cardferry::OwnedHandle;
using cardferry::OwnedLocal;

constexpr const wchar_t* program_name = L"cardferry.exe";

// Ctrl+C and Ctrl+Break go to every process on the console. The program (which attaches to
// this console for its console commands) ends on them as a console program does; this process
// stays to wait for it and hand on its exit code, instead of dying first and giving the
// prompt back while the program still writes. A handler, not SetConsoleCtrlHandler(nullptr,
// TRUE): that flag would be inherited, and the program would ignore Ctrl+C too.
BOOL WINAPI outlive_the_program(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

std::wstring module_path() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

// The file this process runs from, through any link to it: a package manager may put a link
// to the companion on the PATH (winget does), and the program lies beside the file itself.
std::wstring own_path() {
    std::wstring started = module_path();
    const OwnedHandle file(
        CreateFileW(started.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!cardferry::opened(file)) return started;
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = 0;
    for (int tries = 0; tries < 2; ++tries) {
        n = GetFinalPathNameByHandleW(file.get(), path.data(), static_cast<DWORD>(path.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n < path.size()) break;
        path.resize(n + 1);  // the size it needs, its terminating null included
    }
    if (n == 0 || n >= path.size()) return started;
    path.resize(n);
    // The system's answer is an extended path (\\?\C:\..., \\?\UNC\server\...): give the
    // program the ordinary form, the one it would see started by hand.
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
    return path;
}

// A standard handle as the program is to inherit it: a copy that may be inherited (the one
// this process was given need not be). None given stays none: the program then finds no output
// and attaches to the console itself.
OwnedHandle inheritable(DWORD which) {
    const HANDLE given = GetStdHandle(which);
    OwnedHandle copy;
    if (given != nullptr && given != INVALID_HANDLE_VALUE)
        DuplicateHandle(GetCurrentProcess(), given, GetCurrentProcess(), copy.put(), 0, TRUE,
                        DUPLICATE_SAME_ACCESS);
    return copy;
}

void say(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

std::wstring system_message(DWORD error) {
    OwnedLocal<wchar_t> text;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(text.put()), 0, nullptr);
    std::wstring message = text.get() != nullptr ? text.get() : L"error " + std::to_wstring(error);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' '))
        message.pop_back();
    return message;
}

}  // namespace

int wmain() {
    // The arguments as the program itself reads them (CommandLineToArgvW), so that the line
    // built from them splits back into the same ones there.
    int count = 0;
    const OwnedLocal<wchar_t*> given(CommandLineToArgvW(GetCommandLineW(), &count));
    if (given.get() == nullptr) return 1;
    const std::vector<std::wstring> arguments(given.get() + (count > 0 ? 1 : 0),
                                              given.get() + count);

    const std::wstring self = own_path();
    const std::wstring program = self.substr(0, self.find_last_of(L"\\/") + 1) + program_name;
    std::wstring line = cardferry::process_command_line(program, arguments);

    SetConsoleCtrlHandler(outlive_the_program, TRUE);
    // The program writes UTF-8 straight to the handles it is given; on a console they are
    // read in the console's output code page. Put back as it was at the end.
    const UINT code_page = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);

    const OwnedHandle in = inheritable(STD_INPUT_HANDLE);
    const OwnedHandle out = inheritable(STD_OUTPUT_HANDLE);
    const OwnedHandle err = inheritable(STD_ERROR_HANDLE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION started{};
    // The program is named by its full path: nothing on the command line or the search path
    // can start another one in its place.
    DWORD exit_code = 1;
    if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &started)) {
        const OwnedHandle process(started.hProcess);
        const OwnedHandle thread(started.hThread);
        WaitForSingleObject(process.get(), INFINITE);
        if (!GetExitCodeProcess(process.get(), &exit_code)) exit_code = 1;
    } else {
        const DWORD error = GetLastError();
        say(L"Cardferry cannot start " + program + L": " + system_message(error) + L".\n");
    }
    if (code_page != 0) SetConsoleOutputCP(code_page);
    return static_cast<int>(exit_code);
}
