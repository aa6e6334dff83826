// The window front end's start and its message loop.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <exception>

#include "ui/win32/dialogs.h"
#include "ui/win32/main_window.h"
#include "ui/run_window.h"

namespace cardferry::ui {

namespace {

// COM for the pickers, on the window's one thread, for the run of the window.
class ComApartment {
  public:
    ComApartment()
        : ok_(SUCCEEDED(
              CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (ok_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool ok_;
};

int run_message_loop(HWND window) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        // The dialog keys: Tab between the controls, Enter for Import, Esc to close.
        if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int run_window(const WindowStart& line) {
    SetProcessDPIAware();
    const ComApartment com;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    MainWindow window(GetModuleHandleW(nullptr), line);
    if (window.hwnd() == nullptr) return 1;
    ShowWindow(window.hwnd(), SW_SHOW);
    UpdateWindow(window.hwnd());
    int code = 0;
    if (std::getenv("CARDFERRY_SHOT") != nullptr) {
        run_picture_mode(window);
    } else {
        code = run_message_loop(window.hwnd());
    }
    if (window.failure()) std::rethrow_exception(window.failure());
    return code;
}

}  // namespace cardferry::ui
