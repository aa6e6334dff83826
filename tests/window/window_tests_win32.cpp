/*
 * Sets up what the main window's tests share: files in a temporary folder, the window opened on
 * them through a WindowDriver, and helpers that select saves and profiles as clicks would. SetUp
 * only writes the files; a test calls open before it uses the driver or the selection helpers, and
 * TearDown closes the window. Two further helpers stand beside the fixture: a second top-level
 * window that counts its activations, and a waiting process that runs under the emulator's file
 * name.
 */
#include "window/window_tests_win32.h"

#include <windows.h>

#include "card/save_folder.h"
#include "os/wide_text_win32.h"
#include "port/game_folder.h"
#include "support/card_builder.h"
#include "write/emulator_check.h"

namespace cardferry::test {

namespace fs = std::filesystem;

void WindowTest::SetUp() {
    game = tmp / "game";
    bob_save = game_save(8);
    make_game_folder(game, {{"Bob", bob_save, 1041292800}});
    card = tmp / "Mcd001.ps2";
    card_save = game_save(3);
    write_file(
        card,
        card_with({SaveFolder{"BESLES-58246NR2", 1000000000, {{"BESLES-58246NR2", card_save}}}},
                  true));
}

void WindowTest::TearDown() {
    // Closes the window while the temporary folder still exists; does nothing if the test never
    // opened one.
    driver_.reset();
}

ui::MainWindow& WindowTest::open(const std::vector<fs::path>& sources) {
    ui::WindowStart line;
    line.game = game;
    line.files = sources;
    // On a second open the new window is made before the old one is destroyed, and references to
    // the old one end here.
    driver_ = std::make_unique<WindowDriver>(line);
    return driver_->window();
}

bool WindowTest::select_save(const std::string& folder, const fs::path& source) {
    const HWND list = driver_->window().saves_list();
    const auto& found = driver_->window().logic().state().scan.found;
    const int rows = ListView_GetItemCount(list);
    for (int row = 0; row < rows; ++row) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // A row whose lParam is no index into found is passed over; the sign is checked before the
        // cast makes it unsigned.
        if (item.lParam < 0 || static_cast<std::size_t>(item.lParam) >= found.size()) continue;
        const Found& f = found[static_cast<std::size_t>(item.lParam)];
        if (f.folder == folder && f.path == source) {
            driver_->select_row(row);
            // Read back from the list, so a click that did not select the row counts as a failure.
            return driver_->selected_row() == row;
        }
    }
    return false;
}

bool WindowTest::select_profiles(const std::vector<std::string>& names) {
    const HWND list = driver_->window().profiles_list();
    // A click selects that profile alone, in a list that takes several.
    SendMessageW(list, LB_SETSEL, FALSE, -1);
    for (const std::string& name : names) {
        const LRESULT at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(wide_from_utf8(name).c_str()));
        if (at == LB_ERR || SendMessageW(list, LB_SETSEL, TRUE, at) == LB_ERR) return false;
    }
    // The list box tells its parent of a click's selection change; a set selection does not.
    SendMessageW(driver_->hwnd(), WM_COMMAND,
                 MAKEWPARAM(ui::main_control(ui::MainControl::profiles_list).id, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    driver_->pump();
    return driver_->enabled(ui::MainControl::export_button);
}

namespace {

// Outside the class because the window procedure has no Bystander to reach, so one Bystander at a
// time can be counted.
int bystander_activations = 0;

LRESULT CALLBACK bystander_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_ACTIVATE && LOWORD(wparam) != WA_INACTIVE) ++bystander_activations;
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

Bystander::Bystander() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = bystander_procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CardferryTestBystander";
    RegisterClassW(&wc);  // registered already by an earlier test: the same class
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"Bystander", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                            10, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    // Showing the new window may itself activate it, so the count starts only after that.
    bystander_activations = 0;
}

Bystander::~Bystander() {
    DestroyWindow(hwnd_);
}

int Bystander::activations() const {
    return bystander_activations;
}

FakePcsx2::FakePcsx2(const fs::path& folder) {
    const fs::path emulator = folder / "pcsx2-qt.exe";
    std::error_code ec;
    fs::copy_file(program_folder() / CARDFERRY_SLEEPER, emulator, ec);
    if (ec) return;
    std::wstring command = L"\"" + emulator.native() + L"\" 60";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into the command line, hence the string's own buffer.
    if (!CreateProcessW(emulator.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi)) {
        return;
    }
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    // Waits until the program's own check sees the process, for at most 200 rounds of 20 ms, about
    // 4 seconds; started stays false after that.
    for (int i = 0; i < 200 && !started_; ++i) {
        started_ = is_pcsx2_running();
        if (!started_) Sleep(20);
    }
}

FakePcsx2::~FakePcsx2() {
    if (process_ == nullptr) return;
    TerminateProcess(process_, 0);
    // Termination is not immediate, and the copied file stays in use until the process is gone, so
    // this waits up to 5 seconds before the handle is closed.
    WaitForSingleObject(process_, 5000);
    CloseHandle(process_);
}

}  // namespace cardferry::test
