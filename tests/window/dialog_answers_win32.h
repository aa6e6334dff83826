#pragma once

// Answers the task dialogs the window opens, from a second thread, as a user would: finds each
// by its title, reads what it says and presses its buttons or keys. The window's thread is
// meanwhile inside the dialog's own message loop.
#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace cardferry::test {

// A visible top-level window of this process with exactly this title, waited for up to
// `timeout_ms`; null when none came. A task dialog's title may be the main window's own
// ("Cardferry"), so wait_for_dialog looks at dialogs only.
HWND wait_for_window(const std::wstring& title, DWORD timeout_ms = 5000);
HWND wait_for_dialog(const std::wstring& title, DWORD timeout_ms = 5000);

// Whether the radio button or check box of this id in the dialog is checked.
bool is_checked(HWND dialog, int id);

// What a dialog shows: the texts of its children, in order, each followed by a line feed.
std::wstring dialog_text(HWND dialog);

void click_radio(HWND dialog, int id);
void click_button(HWND dialog, int id);
// The key as it reaches the control that has the keyboard focus in the dialog.
void press_key(HWND dialog, UINT key);
void press_close_box(HWND dialog);

// A control of a dialog that is no task dialog (the system's save dialog): its text, an
// entry of a combo box, choosing an entry as a user's click does, and pressing a button.
std::wstring control_text(HWND dialog, int id);
std::wstring combo_text(HWND combo, int index);
void choose_combo_entry(HWND dialog, int id, int index);
void click_button_control(HWND dialog, int id);

// The name field of the system's open and save dialogs (wine's id, as Windows's).
constexpr int system_dialog_name_field = 1152;

// Chooses `path` in the system's picker of this title as a user does: typed into its name
// field, then Open. False when no such picker came or it stayed open.
bool pick_in_system_dialog(const std::wstring& title, const std::wstring& path);

// The answers to the dialogs of one operation, run on their own thread from construction;
// `finish` waits for them and then closes, with Cancel, any dialog that came unasked and
// reports its title in `unexpected`.
class DialogAnswers {
  public:
    explicit DialogAnswers(std::function<void()> answers);
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    void finish();
    std::vector<std::wstring> unexpected;

  private:
    std::thread thread_;
    HANDLE done_;
    std::thread sweeper_;
};

}  // namespace cardferry::test
