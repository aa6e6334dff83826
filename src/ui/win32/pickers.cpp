/*
 * Runs the shell's open dialog modally and turns the chosen items into file-system paths. Options,
 * title and file types go in before Show, because they shape the dialog as it opens; the results
 * are read only once Show has succeeded. COM must already be initialized on the calling thread, or
 * creating the dialog fails and the list comes back empty.
 */
#include "ui/win32/pickers.h"

#include <shobjidl.h>

#include "os/owned_win32.h"
#include "os/wide_text_win32.h"
#include "ui/win32/file_type_list.h"

namespace cardferry::ui {

std::vector<std::filesystem::path> pick_paths(HWND owner, const PickRequest& request) {
    ComRef<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.put()))))
        return {};

    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog->GetOptions(&options))) options = 0;
    // Added to the dialog's own defaults, or to none when those could not be read.
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;
    options |= request.folders ? FOS_PICKFOLDERS : FOS_FILEMUSTEXIST;
    if (request.many) options |= FOS_ALLOWMULTISELECT;
    dialog->SetOptions(options);
    dialog->SetTitle(wide_from_utf8(request.title).c_str());
    const FileTypeList types(request.types);
    if (!request.folders && types.count() > 0) {
        dialog->SetFileTypes(types.count(), types.filters());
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
        // A failed item is skipped, so three picked items can give two paths.
        if (FAILED(items->GetItemAt(i, item.put()))) continue;
        CoText text;
        // An item outside the file system (a library, a phone) has no path and is left out.
        if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, text.put())) || text.get() == nullptr)
            continue;
        paths.emplace_back(text.get());
    }
    return paths;
}

}  // namespace cardferry::ui
