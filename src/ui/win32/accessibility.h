#pragma once

// What screen readers (Narrator, NVDA) are told beyond what the controls tell them: the status
// line is a live region whose changes are announced, and each row of the saves list is named
// by its cells read across. Where the system has no annotation service (older systems, wine),
// the controls are read as they are.
#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>

namespace cardferry::ui {

class RowNamer;

class ScreenReaderNotes {
  public:
    // `row_name` gives the words of a row of `list` by its position.
    ScreenReaderNotes(HWND status, HWND list, std::function<std::wstring(int)> row_name);
    ~ScreenReaderNotes();
    ScreenReaderNotes(const ScreenReaderNotes&) = delete;
    ScreenReaderNotes& operator=(const ScreenReaderNotes&) = delete;

    // After the status line's text has changed: the live region's event, as Windows 10 and
    // later define it, for the reader to say the new text.
    void status_changed() const;

  private:
    HWND status_;
    HWND list_;
    IAccPropServices* services_ = nullptr;  // the system's annotations, when there are
    RowNamer* namer_ = nullptr;
};

}  // namespace cardferry::ui
