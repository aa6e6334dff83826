#include "ui/win32/pickers.h"

#include <shobjidl.h>

#include "ui/win32/owned.h"

namespace cardferry::ui {

std::vector<std::filesystem::path> pick_paths_over(HWND owner, bool folders, bool many,
                                                   const std::wstring& title) {
    ComRef<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.put()))))
        return {};

    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog->GetOptions(&options))) options = 0;
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;
    options |= folders ? FOS_PICKFOLDERS : FOS_FILEMUSTEXIST;
    if (many) options |= FOS_ALLOWMULTISELECT;
    dialog->SetOptions(options);
    dialog->SetTitle(title.c_str());
    if (!folders) {
        const COMDLG_FILTERSPEC types[] = {
            {L"Memory cards and save files",
             L"*.ps2;*.mcd;*.mc2;*.psu;*.max;*.cbs;*.sps;*.xps;*.psv"},
            {L"All files", L"*.*"},
        };
        dialog->SetFileTypes(2, types);
        dialog->SetFileTypeIndex(1);
    }
    if (FAILED(dialog->Show(owner))) return {};  // cancelled, or it failed

    ComRef<IShellItemArray> items;
    if (FAILED(dialog->GetResults(items.put()))) return {};
    DWORD count = 0;
    if (FAILED(items->GetCount(&count))) return {};
    std::vector<std::filesystem::path> paths;
    for (DWORD i = 0; i < count; ++i) {
        ComRef<IShellItem> item;
        if (FAILED(items->GetItemAt(i, item.put()))) continue;
        PWSTR text = nullptr;
        // An item outside the file system (a library, a phone) has no path and is left out.
        if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &text)) || text == nullptr) continue;
        paths.emplace_back(text);
        CoTaskMemFree(text);
    }
    return paths;
}

}  // namespace cardferry::ui
