#pragma once

// The file types of a picker or save dialog in the form the system's dialogs take them.
#include <windows.h>

#include <shobjidl.h>

#include <string>
#include <vector>

#include "ui/pick_request.h"

namespace cardferry::ui {

class FileTypeList {
  public:
    explicit FileTypeList(const std::vector<FileType>& types);
    FileTypeList(const FileTypeList&) = delete;
    FileTypeList& operator=(const FileTypeList&) = delete;

    UINT count() const { return static_cast<UINT>(filters_.size()); }
    const COMDLG_FILTERSPEC* filters() const { return filters_.data(); }

  private:
    // The texts the filters point into; reserved once, so that they never move.
    std::vector<std::wstring> names_;
    std::vector<std::wstring> patterns_;
    std::vector<COMDLG_FILTERSPEC> filters_;
};

}  // namespace cardferry::ui
