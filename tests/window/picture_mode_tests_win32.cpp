// Picture mode as the documentation and unattended checks use it: the program run as a process
// with CARDFERRY_SHOT and friends, its BMP file read back. Under wine PrintWindow leaves a
// top-level window's controls out, so only the task dialogs' pixels are looked at; the main and
// help windows' pictures are checked by their size and header.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "card/save_folder.h"
#include "support/card_builder.h"
#include "support/test_files.h"
#include "ui/bmp_header.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

namespace fs = std::filesystem;

struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool header_exact = false;
    bool one_colour = true;
};

std::optional<Picture> read_picture(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    const Bytes bytes = test::read_file(path);
    Picture p;
    if (bytes.size() < ui::bmp_header_size) return p;
    const auto i32 = [&bytes](std::size_t at) {
        return static_cast<std::int32_t>(
            std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
            std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24);
    };
    p.width = i32(18);
    p.height = -i32(22);
    const auto header = ui::bmp_header(p.width, p.height);
    p.header_exact = std::equal(header.begin(), header.end(), bytes.begin()) &&
                     bytes.size() == ui::bmp_header_size + std::size_t(p.width) * p.height * 4;
    for (std::size_t at = ui::bmp_header_size + 4; at + 3 < bytes.size(); at += 4) {
        // The fourth byte of each pixel is whatever the system renders there: compare colours.
        if (std::equal(bytes.begin() + at, bytes.begin() + at + 3,
                       bytes.begin() + ui::bmp_header_size)) {
            continue;
        }
        p.one_colour = false;
        break;
    }
    return p;
}

// Sets a variable of this process, which the program started next inherits, for a scope.
class ProcessEnv {
  public:
    ProcessEnv(const wchar_t* name, const std::wstring* value) : name_(name) {
        SetEnvironmentVariableW(name, value != nullptr ? value->c_str() : nullptr);
    }
    ~ProcessEnv() { SetEnvironmentVariableW(name_, nullptr); }
    ProcessEnv(const ProcessEnv&) = delete;
    ProcessEnv& operator=(const ProcessEnv&) = delete;

  private:
    const wchar_t* name_;
};

struct ProgramRun {
    DWORD exit_code = 259;
    DWORD milliseconds = 0;
};

class PictureMode : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_game_folder(game, {{"Bob", test::game_save(8)}});
        test::write_file(card,
                         test::card_with({SaveFolder{"BESLES-58246NR2",
                                                     1000000000,
                                                     {{"BESLES-58246NR2", test::game_save(3)}}}},
                                         true));
    }

    ProgramRun run(const wchar_t* of, const wchar_t* size = nullptr) {
        const std::wstring shot_path = shot.native();
        const std::wstring of_text = of != nullptr ? of : L"";
        const std::wstring size_text = size != nullptr ? size : L"";
        const ProcessEnv shot_env(L"CARDFERRY_SHOT", &shot_path);
        const ProcessEnv of_env(L"CARDFERRY_SHOT_OF", of != nullptr ? &of_text : nullptr);
        const ProcessEnv size_env(L"CARDFERRY_SHOT_SIZE", size != nullptr ? &size_text : nullptr);
        const ProcessEnv name_env(L"CARDFERRY_NAME", nullptr);
        const fs::path program = CARDFERRY_PROGRAM;
        std::wstring command = L"\"" + program.native() + L"\" --game \"" + game.native() +
                               L"\" \"" + card.native() + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ProgramRun r;
        const DWORD start = GetTickCount();
        if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &si, &pi)) {
            return r;
        }
        if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
            TerminateProcess(pi.hProcess, 9);
        r.milliseconds = GetTickCount() - start;
        GetExitCodeProcess(pi.hProcess, &r.exit_code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return r;
    }

    // The outer size of a client area of w x h at the screen's density, for these styles.
    static SIZE outer(int w, int h, DWORD style, DWORD ex_style) {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        RECT r{0, 0, MulDiv(w, dpi, 96), MulDiv(h, dpi, 96)};
        AdjustWindowRectEx(&r, style, FALSE, ex_style);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    static SIZE main_window_size() { return outer(920, 580, WS_OVERLAPPEDWINDOW, 0); }

    test::TempFolder tmp;
    fs::path game = tmp / "game";
    fs::path card = tmp / "Mcd001.ps2";
    fs::path shot = tmp / "shot.bmp";
};

constexpr DWORD a_few_seconds = 15000;

TEST_F(PictureMode, TheMainWindowAtItsSizeOrTheSizeAsked) {
    const SIZE start = main_window_size();
    // The sizes asked for lie above the smallest the window takes, at 96 and at 144 dpi.
    struct Case {
        const wchar_t* of;
        const wchar_t* size;
        LONG width, height;
    } cases[] = {
        {nullptr, nullptr, start.cx, start.cy}, {nullptr, L"1200x800", 1200, 800},
        {nullptr, L"1200", start.cx, start.cy}, {L"About", nullptr, start.cx, start.cy},
        {L"main", L"1240x780", 1240, 780},
    };
    for (const Case& c : cases) {
        fs::remove(shot);
        const ProgramRun r = run(c.of, c.size);
        const char* what = c.size != nullptr ? "with a size" : c.of != nullptr ? "About" : "none";
        EXPECT_EQ(r.exit_code, 0u) << what;
        EXPECT_LT(r.milliseconds, a_few_seconds) << what;
        const auto p = read_picture(shot);
        ASSERT_TRUE(p.has_value()) << what;
        EXPECT_TRUE(p->header_exact) << what;
        // The window opens inside the work area of its screen, which the start size at 144
        // dpi passes on a 1280-pixel screen.
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_EQ(p->width, std::min<LONG>(c.width, work.right - work.left)) << what;
        EXPECT_EQ(p->height, std::min<LONG>(c.height, work.bottom - work.top)) << what;
    }
}

TEST_F(PictureMode, TheHelpWindowAlone) {
    const ProgramRun r = run(L"help");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_LT(r.milliseconds, a_few_seconds);
    const auto p = read_picture(shot);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(p->header_exact);
    const SIZE help =
        outer(620, 580, WS_POPUPWINDOW | WS_CLIPCHILDREN | WS_DLGFRAME, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(p->width, help.cx);
    EXPECT_EQ(p->height, help.cy);
}

TEST_F(PictureMode, TheTaskDialogsArePicturedAndClosed) {
    const SIZE main = main_window_size();
    for (const wchar_t* of : {L"about", L"export", L"delete"}) {
        fs::remove(shot);
        const ProgramRun r = run(of);
        EXPECT_EQ(r.exit_code, 0u) << of;
        EXPECT_LT(r.milliseconds, a_few_seconds) << of;
        const auto p = read_picture(shot);
        ASSERT_TRUE(p.has_value()) << of;
        EXPECT_TRUE(p->header_exact) << of;
        EXPECT_FALSE(p->one_colour) << of;
        EXPECT_GT(p->width, 100) << of;
        EXPECT_FALSE(p->width == main.cx && p->height == main.cy) << of << ": the main window";
    }
}

TEST_F(PictureMode, ExportWithoutAProfileThatHasASaveWritesNothing) {
    fs::remove(game / "saves" / "Bob" / "save.dat");
    fs::create_directories(game / "saves" / "Alice");
    const ProgramRun r = run(L"export");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_LT(r.milliseconds, a_few_seconds);
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
