/*
 * Converts file types to wide text and builds filters that point into the object's own strings, so
 * it must outlive the dialog's use of them.
 */
#include "ui/win32/file_type_list.h"

#include "os/wide_text_win32.h"

namespace cardferry::ui {

FileTypeList::FileTypeList(const std::vector<FileType>& types) {
    names_.reserve(types.size());
    patterns_.reserve(types.size());
    for (const FileType& type : types) {
        names_.push_back(wide_from_utf8(type.name));
        patterns_.push_back(wide_from_utf8(type.pattern));
        filters_.push_back({names_.back().c_str(), patterns_.back().c_str()});
    }
}

}  // namespace cardferry::ui
