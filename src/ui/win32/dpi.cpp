/*
 * Answers density questions through the Windows 10 calls where user32 exports them, and through
 * the older system-wide calls otherwise. The function pointers are looked up once and shared by
 * the functions below, which test a pointer before calling it. The fallbacks for metrics and fonts
 * scale the system's value by the wanted density over system_dpi().
 */
#include "ui/win32/dpi.h"

#include "os/owned_win32.h"
#include "ui/win32/handle_cast.h"

namespace cardferry::ui {

namespace {

// NONCLIENTMETRICSW as it is since Windows Vista, with iPaddedBorderWidth.
constexpr UINT nonclient_metrics_size = 504;

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// The user32 calls of Windows 10, or null where the system has none.
struct PerMonitorCalls {
    GetDpiForWindowFn dpi_for_window = nullptr;
    AdjustWindowRectExForDpiFn adjust_for_dpi = nullptr;
    GetSystemMetricsForDpiFn metrics_for_dpi = nullptr;
    SystemParametersInfoForDpiFn parameters_for_dpi = nullptr;
};

// Gives null for a name user32 does not export; callers take that as the sign to fall back.
template <class Fn>
Fn look_up(HMODULE user32, const char* name) {
    return function_from<Fn>(GetProcAddress(user32, name));
}

const PerMonitorCalls& per_monitor_calls() {
    // A static local is initialised once, even when threads race to it. GetModuleHandleW adds no
    // reference to the module, so there is nothing to free.
    static const PerMonitorCalls calls = [] {
        PerMonitorCalls c;
        if (const HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            c.dpi_for_window = look_up<GetDpiForWindowFn>(user32, "GetDpiForWindow");
            c.adjust_for_dpi =
                look_up<AdjustWindowRectExForDpiFn>(user32, "AdjustWindowRectExForDpi");
            c.metrics_for_dpi = look_up<GetSystemMetricsForDpiFn>(user32, "GetSystemMetricsForDpi");
            c.parameters_for_dpi =
                look_up<SystemParametersInfoForDpiFn>(user32, "SystemParametersInfoForDpi");
        }
        return c;
    }();
    return calls;
}

}  // namespace

int system_dpi() {
    const WindowDc screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int dpi_of_window(HWND window) {
    const PerMonitorCalls& calls = per_monitor_calls();
    if (calls.dpi_for_window != nullptr && window != nullptr) {
        const UINT dpi = calls.dpi_for_window(window);
        // GetDpiForWindow gives 0 for an invalid window; the system's density stands in, so
        // callers never get 0 to scale by.
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return system_dpi();
}

SIZE outer_size_for_dpi(int width, int height, DWORD style, DWORD ex_style, int dpi) {
    // The client area starts at the origin and the frame grows outwards, so left and top turn
    // negative: 400 × 300 may become {-8, -31, 408, 308}, which is 416 × 339 outside. FALSE means
    // that no menu bar is counted.
    RECT r{0, 0, width, height};
    const PerMonitorCalls& calls = per_monitor_calls();
    if (calls.adjust_for_dpi == nullptr ||
        !calls.adjust_for_dpi(&r, style, FALSE, ex_style, static_cast<UINT>(dpi))) {
        // Starts again from the client area before the plain call, whose frame is the one for the
        // system's density, whatever `dpi` is.
        r = {0, 0, width, height};
        AdjustWindowRectEx(&r, style, FALSE, ex_style);
    }
    return {r.right - r.left, r.bottom - r.top};
}

int system_metric_for_dpi(int index, int dpi) {
    const PerMonitorCalls& calls = per_monitor_calls();
    if (calls.metrics_for_dpi != nullptr)
        return calls.metrics_for_dpi(index, static_cast<UINT>(dpi));
    // MulDiv rounds to the nearest: 17 pixels at 96 become 26 at 144 (25.5 before rounding).
    return MulDiv(GetSystemMetrics(index), dpi, system_dpi());
}

LOGFONTW message_font_for_dpi(int dpi) {
    NONCLIENTMETRICSW metrics{};
    // The system tells the structure's layout by this size and refuses one it does not know. The
    // 504 bytes are five LOGFONTW of 92 and eleven fields of 4.
    metrics.cbSize = nonclient_metrics_size;
    const PerMonitorCalls& calls = per_monitor_calls();
    if (calls.parameters_for_dpi != nullptr &&
        calls.parameters_for_dpi(SPI_GETNONCLIENTMETRICS, nonclient_metrics_size, &metrics, 0,
                                 static_cast<UINT>(dpi))) {
        return metrics.lfMessageFont;
    }
    // The plain call gives the font for the system's density: scaled to the window's.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, nonclient_metrics_size, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    const int system = system_dpi();
    // A negative lfHeight, which asks for a character height, keeps its sign: -12 at 96 becomes
    // -18 at 144.
    if (system != dpi) font.lfHeight = MulDiv(font.lfHeight, dpi, system);
    return font;
}

}  // namespace cardferry::ui
