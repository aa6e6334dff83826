#include "ui/win32/icons.h"

#include <shlobj.h>

#include "ui/win32/dpi.h"

namespace cardferry::ui {

OwnedIcon program_icon(HINSTANCE instance, int size) {
    return OwnedIcon(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(program_icon_id), IMAGE_ICON, size, size, 0)));
}

OwnedIcon small_stock_icon(SHSTOCKICONID id, int dpi) {
    SHSTOCKICONINFO info{};
    info.cbSize = sizeof info;
    // The stock icon comes at the small icon size of the system's density, with the file and
    // index it was taken from. A system that has no such icon gives none (and some give a
    // stand-in's place, so the place is used only for an icon the system has).
    if (FAILED(SHGetStockIconInfo(id, SHGSI_ICON | SHGSI_SMALLICON, &info)) ||
        info.hIcon == nullptr)
        return OwnedIcon();
    OwnedIcon at_system_size(info.hIcon);
    const int size = system_metric_for_dpi(SM_CXSMICON, dpi);
    if (size == system_metric_for_dpi(SM_CXSMICON, system_dpi())) return at_system_size;
    HICON exact = nullptr;
    if (SHDefExtractIconW(info.szPath, info.iIcon, 0, nullptr, &exact, MAKELONG(0, size)) == S_OK &&
        exact != nullptr)
        return OwnedIcon(exact);
    return at_system_size;
}

}  // namespace cardferry::ui
