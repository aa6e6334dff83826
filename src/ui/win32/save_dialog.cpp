/*
 * Runs the shell's save dialog and answers with a path, the chosen type's index and, if replacing
 * was to be asked about, the path the dialog itself settled on. A listener on the stack records
 * the name field while the dialog is open, since the result read afterwards may differ from it.
 * The two are then combined by typed_path. Cancelling and failing to get a path both give no
 * answer.
 */
#include "ui/win32/save_dialog.h"

#include <shobjidl.h>

#include <string>
#include <vector>

#include "os/owned_win32.h"
#include "os/wide_text_win32.h"
#include "ui/save_file_types.h"
#include "ui/win32/file_type_list.h"

namespace cardferry::ui {

namespace {

// Listens to the save dialog for the moment Save is pressed, to keep what its name field held
// then: what the dialog hands back may have the chosen type's extension added to it.
class NameAtSave : public IFileDialogEvents {
  public:
    const std::wstring& name() const { return name_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IFileDialogEvents)) {
            *object = static_cast<IFileDialogEvents*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack for longer than the dialog holds it (until Unadvise).
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // Runs while the dialog is still open, so the field can still be read. Returning S_OK lets the
    // dialog go on to close. If it is called again, the later name replaces the earlier one; if
    // the read fails, the name stays as it was.
    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override {
        CoText typed;
        if (SUCCEEDED(dialog->GetFileName(typed.put())) && typed.get() != nullptr)
            name_ = typed.get();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*,
                                               FDE_SHAREVIOLATION_RESPONSE*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*,
                                          FDE_OVERWRITE_RESPONSE*) override {
        // Not handled here, so asking about replacement stays with the dialog, as
        // FOS_OVERWRITEPROMPT directs.
        return E_NOTIMPL;
    }

  private:
    std::wstring name_;
};

}  // namespace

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
        // A save dialog has this option on by default, so it must be cleared, not merely left
        // unset.
        options &= ~static_cast<FILEOPENDIALOGOPTIONS>(FOS_OVERWRITEPROMPT);
    }
    dialog->SetOptions(options);

    const FileTypeList types(request.types);
    dialog->SetFileTypes(types.count(), types.filters());
    // File types count from 1, so this preselects the first filter.
    dialog->SetFileTypeIndex(1);
    dialog->SetFileName(wide_from_utf8(request.file_name).c_str());
    dialog->SetTitle(wide_from_utf8(request.title).c_str());

    NameAtSave name_at_save;
    DWORD cookie = 0;
    // A failed Advise does not stop the dialog; the recorded name then just stays empty.
    const bool listening = SUCCEEDED(dialog->Advise(&name_at_save, &cookie));
    const HRESULT shown = dialog->Show(owner);
    // Done before any return, cancelled or not, so that the dialog no longer points at the
    // listener when the stack unwinds.
    if (listening) dialog->Unadvise(cookie);
    if (FAILED(shown)) return std::nullopt;
    UINT type_index = 1;
    if (FAILED(dialog->GetFileTypeIndex(&type_index))) type_index = 1;
    ComRef<IShellItem> item;
    if (FAILED(dialog->GetResult(item.put()))) return std::nullopt;
    CoText path;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.put())) || path.get() == nullptr)
        return std::nullopt;
    const std::filesystem::path handed_back(path.get());
    // If the field held "a" and the dialog returned "a.bin", typed_path receives both. The last
    // member carries the "a.bin" path only when the dialog was set to ask about replacing;
    // otherwise it is empty.
    return SaveFileAnswer{typed_path(handed_back, utf8_from_wide(name_at_save.name())),
                          static_cast<int>(type_index),
                          request.ask_before_replacing ? handed_back : std::filesystem::path()};
}

}  // namespace cardferry::ui
