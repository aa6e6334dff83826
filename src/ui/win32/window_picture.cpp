#include "ui/win32/window_picture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "os/wide_text_win32.h"
#include "ui/bmp_header.h"

namespace cardferry::ui {

namespace {

constexpr const char* shot_variable = "CARDFERRY_SHOT";
constexpr int pump_rounds = 20;
constexpr DWORD pump_sleep_ms = 20;
// The system sends a timer tick about every 200 ms: the third comes when the dialog has
// been drawn.
constexpr std::int32_t ticks_before_picture = 2;
constexpr UINT print_full_content = 2;  // PW_RENDERFULLCONTENT, missing from older headers

// Never reset: only the first task dialog of a run is pictured.
std::int32_t shot_ticks = 0;

struct WindowDc {
    HWND window;
    HDC dc;
    ~WindowDc() { ReleaseDC(window, dc); }
};

struct MemoryDc {
    HDC dc;
    ~MemoryDc() { DeleteDC(dc); }
};

struct SelectedBitmap {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    ~SelectedBitmap() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
    }
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool picture_requested() {
    return std::getenv(shot_variable) != nullptr;
}

std::wstring picture_path() {
    const char* value = std::getenv(shot_variable);
    return value == nullptr ? std::wstring() : wide_from_utf8(value);
}

void pump_messages() {
    for (int round = 0; round < pump_rounds; ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(pump_sleep_ms);
    }
}

void write_window_picture(HWND window, const std::wstring& path) {
    RECT r;
    if (!GetWindowRect(window, &r)) return;
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;

    const WindowDc window_dc{window, GetWindowDC(window)};
    if (window_dc.dc == nullptr) return;
    const MemoryDc memory{CreateCompatibleDC(window_dc.dc)};
    if (memory.dc == nullptr) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down, as the file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(window_dc.dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr || pixels == nullptr) return;
    const SelectedBitmap selected{memory.dc, bitmap, SelectObject(memory.dc, bitmap)};

    PrintWindow(window, memory.dc, print_full_content);
    GdiFlush();

    const std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"wb"));
    if (!file) return;
    const auto header = bmp_header(w, h);
    const std::size_t info_offset = 14;
    std::fwrite(header.data(), 1, info_offset, file.get());
    std::fwrite(header.data() + info_offset, 1, header.size() - info_offset, file.get());
    std::fwrite(pixels, 1, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4,
                file.get());
}

HRESULT CALLBACK shot_timer_callback(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR) {
    if (notification != TDN_TIMER || !picture_requested()) return S_OK;
    if (shot_ticks++ == ticks_before_picture) {
        write_window_picture(dialog, picture_path());
        SendMessageW(dialog, TDM_CLICK_BUTTON, IDCANCEL, 0);
        // A task dialog without a Cancel button (the About box) takes that click as cancelling
        // on Windows; wine's ignores a click on a button it does not show, so end it here too.
        // Ending a dialog that has ended already changes nothing.
        EndDialog(dialog, IDCANCEL);
    }
    return S_OK;
}

void add_picture_timer(TASKDIALOGCONFIG& config) {
    if (!picture_requested()) return;
    config.dwFlags |= TDF_CALLBACK_TIMER;
    config.pfCallback = shot_timer_callback;
}

}  // namespace cardferry::ui
