#include "window/window_tests_win32.h"

#include <windows.h>

#include "card/save_folder.h"
#include "port/game_folder.h"
#include "support/card_builder.h"
#include "window/stand_in_main_window_win32.h"
#include "write/safe_write.h"

namespace cardferry::test {

namespace fs = std::filesystem;

void WindowTest::SetUp() {
    game = tmp / "game";
    make_game_folder(game);
    bob_save = game_save(8);
    make_profile_save(game, "Bob", bob_save, 1041292800);
    card = tmp / "Mcd001.ps2";
    card_save = game_save(3);
    write_file(
        card,
        card_with({SaveFolder{"BESLES-58246NR2", 1000000000, {{"BESLES-58246NR2", card_save}}}},
                  true));
}

void WindowTest::TearDown() {
    close_main_window();
}

ui::MainWindow& WindowTest::open(const std::vector<fs::path>& sources) {
    return open_main_window(game, sources);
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
    if (!CreateProcessW(emulator.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi)) {
        return;
    }
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    for (int i = 0; i < 200 && !started_; ++i) {
        started_ = is_pcsx2_running();
        if (!started_) Sleep(20);
    }
}

FakePcsx2::~FakePcsx2() {
    if (process_ == nullptr) return;
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, 5000);
    CloseHandle(process_);
}

}  // namespace cardferry::test
