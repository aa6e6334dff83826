/*
 * Offers a card's earlier copies as radio buttons with two actions, and opens the shell's folder
 * window on an item. In ask_copies the radio says which copy and the button says what to do with
 * it; an answer needs both, and anything else comes back as none. Nothing is moved or restored
 * here: the caller acts on the answer.
 */
#include "ui/win32/copies_dialog.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "os/wide_text_win32.h"
#include "ui/win32/task_dialog_callback.h"

namespace cardferry::ui {

std::optional<CopiesAnswer> ask_copies(HWND owner, const CopiesRequest& request) {
    const std::wstring title = wide_from_utf8(tr(copies_title));
    const std::wstring instruction = wide_from_utf8(request.instruction);
    const std::wstring content = wide_from_utf8(request.content);
    const CopiesKeyedTexts keyed = copies_keyed_texts();
    const std::wstring put_back = wide_from_utf8(keyed.put_back);
    // Blanks either side: wine's task dialog gives a long button's text no room to spare.
    const std::wstring recycle = L" " + wide_from_utf8(keyed.recycle) + L" ";
    const TASKDIALOG_BUTTON buttons[] = {{put_back_button_id, put_back.c_str()},
                                         {recycle_copy_button_id, recycle.c_str()}};
    std::vector<std::wstring> texts;
    for (const std::string& copy : request.copies)
        texts.push_back(wide_from_utf8(copy));
    // Filled in a second loop, once texts has stopped growing, because the buttons point into its
    // strings.
    std::vector<TASKDIALOG_BUTTON> radios;
    for (std::size_t i = 0; i < texts.size(); ++i)
        radios.push_back({first_copy_radio + static_cast<int>(i), texts[i].c_str()});

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_INFORMATION_ICON;
    config.pszMainInstruction = instruction.c_str();
    config.pszContent = content.c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    config.dwCommonButtons = TDCBF_CLOSE_BUTTON;
    // Enter changes nothing: it closes the dialog.
    config.nDefaultButton = IDCLOSE;
    config.cRadioButtons = static_cast<UINT>(radios.size());
    config.pRadioButtons = radios.data();
    // The first copy starts out chosen, so pressing an action straight away applies to it.
    config.nDefaultRadioButton = first_copy_radio;
    give_dialog_callback(config);

    int pressed = 0;
    int radio = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, &radio, nullptr))) return std::nullopt;
    // With three copies the valid ids are 2001 to 2003, and 2003 is copy 2. With no copies there
    // is no radio to choose, radio stays 0 and the answer is none, whichever button was pressed.
    if (radio < first_copy_radio || radio >= first_copy_radio + static_cast<int>(radios.size()))
        return std::nullopt;
    const auto copy = static_cast<std::size_t>(radio - first_copy_radio);
    if (pressed == put_back_button_id) return CopiesAnswer{CopiesAnswer::Action::put_back, copy};
    if (pressed == recycle_copy_button_id) return CopiesAnswer{CopiesAnswer::Action::recycle, copy};
    // Close, Esc and the close box end here, even though a copy was selected.
    return std::nullopt;
}

void show_in_folder(const std::filesystem::path& item) {
    const std::wstring path = item.wstring();
    PIDLIST_ABSOLUTE list = ILCreateFromPathW(path.c_str());
    if (list != nullptr) {
        // With a count of 0 the list names the item itself, and the shell opens its parent with
        // the item selected. The call needs COM initialised on this thread, which is not done
        // here.
        const HRESULT hr = SHOpenFolderAndSelectItems(list, 0, nullptr, 0);
        ILFree(list);
        if (SUCCEEDED(hr)) return;
    }
    // Reached when the path gave no item list, as for an item that no longer exists, or when the
    // shell refused to select it.
    const std::wstring folder = item.parent_path().wstring();
    ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace cardferry::ui
