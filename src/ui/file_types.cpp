/*
 * Makes the pickers' filters from the table of file kinds, each list ending with all files.
 */
#include "ui/file_types.h"

#include "sources/file_kinds.h"

namespace cardferry::ui {

namespace {

// A filter separates its patterns with semicolons throughout, so the last separator is the same as
// the others; the star goes before each extension.
std::string patterns_of(const std::vector<const FileKind*>& kinds) {
    return joined_extensions(kinds, ";", ";", "*");
}

}  // namespace

std::vector<FileType> source_file_types() {
    std::vector<const FileKind*> read = kinds_of(FileRole::card_image, Which::readable);
    for (const FileKind* kind : kinds_of(FileRole::save_file, Which::readable))
        read.push_back(kind);
    return {{tr(en("Memory cards and save files")), patterns_of(read)},
            {tr(en("All files")), "*.*"}};
}

std::vector<FileType> card_image_file_types() {
    return {{tr(en("Memory card images")),
             patterns_of(kinds_of(FileRole::card_image, Which::writable))},
            {tr(en("All files")), "*.*"}};
}

}  // namespace cardferry::ui
