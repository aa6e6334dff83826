/*
 * Builds the button, instruction and link texts for an export of several profiles; the links
 * describe the writable save-file kinds, and a kind's place in the returned list is the format
 * number a choice carries.
 */
#include "ui/export_many_texts.h"

namespace cardferry::ui {

std::vector<const FileKind*> export_many_formats() {
    return kinds_of(FileRole::save_file, Which::writable);
}

std::string export_many_button(std::size_t profiles) {
    return fill(tr(en("Export %1 profiles...")), {std::to_string(profiles)});
}

std::string export_many_instruction(std::size_t profiles) {
    return fill(tr(en("Export %1 profiles, one save file each")), {std::to_string(profiles)});
}

std::string export_many_link(const FileKind& kind) {
    return fill(tr(en("As %1 files\nFor %2.")), {kind.extension, kind.made_by});
}

}  // namespace cardferry::ui
