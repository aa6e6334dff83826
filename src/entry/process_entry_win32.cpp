// The process entry on Windows. The program is built for the GUI subsystem, so no console is
// made for it; started from a console with a console option, it attaches to that console.
// (cmd and PowerShell wait for no such program: cardferry.com, the console companion beside
// it, starts it for them with its standard handles and waits.)
// windows.h first: the other system headers need its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/options.h"
#include "os/console_report.h"
#include "os/owned_win32.h"
#include "os/wide_text_win32.h"

namespace {

// Called with a console option. Output already going somewhere (a file, a pipe, or the
// console's own handles, as the console companion cardferry.com hands them on) is written to
// straight; with nothing given, the report goes to the console of the process that started
// the program. Either way the program joins that console when there is one, so that Ctrl+C
// typed there ends it as it ends a console program; it never makes a console of its own.
// Returns the output handle the report goes to, which may be a console: the handle given, or
// the attached console's own (`opened` owns it then).
HANDLE attach_console(cardferry::OwnedHandle& opened) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const DWORD out_type =
        out != nullptr && out != INVALID_HANDLE_VALUE ? GetFileType(out) : FILE_TYPE_UNKNOWN;
    const bool given = out_type != FILE_TYPE_UNKNOWN;
    HANDLE report = given ? out : nullptr;
    if (AttachConsole(ATTACH_PARENT_PROCESS) && !given) {
        FILE* ignored = nullptr;
        ignored = std::freopen("CONOUT$", "w", stdout);
        ignored = std::freopen("CONOUT$", "w", stderr);
        (void)ignored;
        opened = cardferry::OwnedHandle(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                    OPEN_EXISTING, 0, nullptr));
        if (cardferry::opened(opened)) report = opened.get();
    }
    // Output to a file or a pipe leaves the console's code page as it was: it is the user's,
    // and the program has nothing to show there.
    if (!given || out_type == FILE_TYPE_CHAR) SetConsoleOutputCP(CP_UTF8);
    return report;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    const cardferry::OwnedLocal<wchar_t*> wargv(CommandLineToArgvW(GetCommandLineW(), &argc));
    if (wargv.get() == nullptr) return 1;

    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        args.push_back(cardferry::utf8_from_wide(wargv.get()[i]));

    bool console = false;
    for (std::size_t i = 1; i < args.size(); ++i)
        console = console || cardferry::is_console_option(args[i]);
    cardferry::OwnedHandle attached;
    const HANDLE output = console ? attach_console(attached) : nullptr;
    // The report is UTF-8 and its line ends are line feeds, the same bytes on every system;
    // a console is given it in whole lines of UTF-16 text instead.
    _setmode(_fileno(stdout), _O_BINARY);
    const cardferry::os::ConsoleReport report(output);
    // Started from a console's prompt, the report starts below it.
    if (attached.get() != nullptr) std::cout << "\n";
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return cardferry::app_main(argc, argv.data());
}
