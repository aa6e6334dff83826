// The window front end's start and its message loop.
#include "ui/run_window.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "os/wide_text_win32.h"
#include "ui/win32/main_window.h"
#include "ui/win32/picture_mode.h"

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

int run_message_loop(MainWindow& window) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        // The dialog keys: Tab between the controls, Enter for Import, Esc to close.
        if (window.take_dialog_key(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int run_window(const WindowStart& line) {
    // The window's thread is a single-threaded COM apartment, for the shell's pickers, task
    // dialogs and drag and drop. (No call makes the process aware of every screen's density:
    // the manifest does, before any window is made.)
    const ComApartment com;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    std::unique_ptr<MainWindow> window;
    try {
        window = std::make_unique<MainWindow>(GetModuleHandleW(nullptr));
    } catch (const std::runtime_error& error) {
        // Said on the standard output, for a start from a console or a script, and in a box,
        // for a start by a double click, which has no console to say it on.
        const std::string text = std::string("Cardferry cannot open its window: ") + error.what();
        std::cout << text << ".\n";
        std::cout.flush();
        MessageBoxW(nullptr, (wide_from_utf8(text) + L".").c_str(), L"Cardferry",
                    MB_ICONERROR | MB_OK);
        return 1;
    }
    window->start(line);
    ShowWindow(window->hwnd(), SW_SHOW);
    UpdateWindow(window->hwnd());
    int code = 0;
    if (std::getenv("CARDFERRY_SHOT") != nullptr) {
        run_picture_mode(*window);
    } else {
        window->shown();
        code = run_message_loop(*window);
    }
    if (window->failure()) std::rethrow_exception(window->failure());
    return code;
}

}  // namespace cardferry::ui
