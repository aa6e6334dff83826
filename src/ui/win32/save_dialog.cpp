#include "ui/win32/save_dialog.h"

#include <shobjidl.h>

#include <string>
#include <vector>

#include "os/owned_win32.h"
#include "os/wide_text_win32.h"
#include "ui/win32/file_type_list.h"

namespace cardferry::ui {

std::optional<SaveFileAnswer> ask_save_file(HWND owner, const SaveFileRequest& request) {
    ComRef<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.put())))) {
        return std::nullopt;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog->GetOptions(&options))) options = 0;
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;
    if (request.ask_before_replacing) {
        options |= FOS_OVERWRITEPROMPT;
    } else {
        options &= ~static_cast<FILEOPENDIALOGOPTIONS>(FOS_OVERWRITEPROMPT);
    }
    dialog->SetOptions(options);

    const FileTypeList types(request.types);
    dialog->SetFileTypes(types.count(), types.filters());
    dialog->SetFileTypeIndex(1);
    dialog->SetDefaultExtension(wide_from_utf8(request.default_extension).c_str());
    dialog->SetFileName(wide_from_utf8(request.file_name).c_str());
    dialog->SetTitle(wide_from_utf8(request.title).c_str());

    if (FAILED(dialog->Show(owner))) return std::nullopt;
    UINT type_index = 1;
    if (FAILED(dialog->GetFileTypeIndex(&type_index))) type_index = 1;
    ComRef<IShellItem> item;
    if (FAILED(dialog->GetResult(item.put()))) return std::nullopt;
    CoText path;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.put())) || path.get() == nullptr)
        return std::nullopt;
    return SaveFileAnswer{std::filesystem::path(path.get()), static_cast<int>(type_index)};
}

}  // namespace cardferry::ui
