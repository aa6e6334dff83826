// A stand-in for cardferry.exe that takes Ctrl+C as a program that tidies up first: told,
// it ends a moment later with the exit code 42, so a test sees whether whoever waits for it
// (the console companion) was still there to hand that code on. Usage: interrupted READY,
// where READY is a file it makes once it is ready for Ctrl+C.
#include <windows.h>

namespace {

BOOL WINAPI tidy_up_and_end(DWORD event) {
    if (event != CTRL_C_EVENT) return FALSE;
    Sleep(300);
    ExitProcess(42);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    SetConsoleCtrlHandler(tidy_up_and_end, TRUE);
    const HANDLE ready =
        CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    Sleep(30000);
    return 0;
}
