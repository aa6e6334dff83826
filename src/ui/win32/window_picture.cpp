#include "ui/win32/window_picture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "os/owned_win32.h"
#include "os/wide_text_win32.h"
#include "ui/picture_file.h"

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

    const WindowDc window_dc(window);
    if (window_dc.get() == nullptr) return;
    const OwnedMemoryDc memory(CreateCompatibleDC(window_dc.get()));
    if (memory.get() == nullptr) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down, as the file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    const OwnedBitmap bitmap(
        CreateDIBSection(window_dc.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (bitmap.get() == nullptr || pixels == nullptr) return;
    {
        const Selected selected(memory.get(), bitmap.get());
        PrintWindow(window, memory.get(), print_full_content);
        GdiFlush();
    }
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    write_picture_file(std::filesystem::path(path), w, h,
                       ByteSpan(static_cast<const std::uint8_t*>(pixels), size));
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

}  // namespace cardferry::ui
