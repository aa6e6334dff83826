#include "ui/win32/save_dialog.h"

#include <shobjidl.h>

#include <string>
#include <vector>

#include "os/wide_text_win32.h"
#include "ui/win32/owned.h"
#include "ui/save_file_types.h"

namespace cardferry::ui {

namespace {

// What the user typed and which type was chosen (numbered from 1), before the extension rule.
struct TypedSaveName {
    std::filesystem::path path;
    int type_index = 1;
};

struct CoText {
    PWSTR text = nullptr;
    ~CoText() { CoTaskMemFree(text); }
};

std::optional<TypedSaveName> ask_system_dialog(HWND owner, const DiscRow& disc) {
    ComRef<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.put())))) {
        return std::nullopt;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);

    std::vector<std::wstring> names;
    std::vector<std::wstring> patterns;
    for (const SaveFileType& type : save_file_types) {
        names.push_back(wide_from_utf8(type.name));
        patterns.push_back(wide_from_utf8(type.pattern));
    }
    std::vector<COMDLG_FILTERSPEC> filters;
    for (std::size_t i = 0; i < names.size(); ++i)
        filters.push_back({names[i].c_str(), patterns[i].c_str()});
    dialog->SetFileTypes(static_cast<UINT>(filters.size()), filters.data());
    dialog->SetFileTypeIndex(1);
    dialog->SetDefaultExtension(wide_from_utf8(default_save_extension).c_str());
    dialog->SetFileName(wide_from_utf8(disc.folder).c_str());
    dialog->SetTitle(wide_from_utf8(save_dialog_title).c_str());

    if (FAILED(dialog->Show(owner))) return std::nullopt;
    UINT type_index = 1;
    if (FAILED(dialog->GetFileTypeIndex(&type_index))) type_index = 1;
    ComRef<IShellItem> item;
    if (FAILED(dialog->GetResult(item.put()))) return std::nullopt;
    CoText path;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path.text)) || path.text == nullptr) {
        return std::nullopt;
    }
    return TypedSaveName{std::filesystem::path(path.text), static_cast<int>(type_index)};
}

}  // namespace

std::optional<std::filesystem::path> ask_save_file_path(HWND owner, const DiscRow& disc) {
    const std::optional<TypedSaveName> typed = ask_system_dialog(owner, disc);
    if (!typed) return std::nullopt;
    return with_save_file_extension(typed->path, typed->type_index);
}

}  // namespace cardferry::ui
