// Types Ctrl+C on its own console while a program runs there, as a user does in cmd:
//   console_interrupt READY RESULT PROGRAM [ARGUMENTS...]
// It starts PROGRAM on its console, waits until the file READY exists (the stand-in program
// makes it once it is ready for Ctrl+C), sends Ctrl+C to every process on the console, and
// writes PROGRAM's exit code to the file RESULT. It outlives the Ctrl+C itself.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL WINAPI stay(DWORD) {
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    SetConsoleCtrlHandler(stay, TRUE);
    std::wstring line = L"\"" + std::wstring(argv[3]) + L"\"";
    for (int i = 4; i < argc; ++i)
        line += L" \"" + std::wstring(argv[i]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(argv[3], line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return 3;
    for (int i = 0; i < 400 && GetFileAttributesW(argv[1]) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    DWORD code = 0;
    const bool ended = WaitForSingleObject(started.hProcess, 20000) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    FILE* result = _wfopen(argv[2], L"w");
    if (result == nullptr) return 4;
    if (ended)
        std::fprintf(result, "%lu\n", static_cast<unsigned long>(code));
    else
        std::fprintf(result, "still running\n");
    std::fclose(result);
    return 0;
}
